// Plain HTTP goes to this machine only: which addresses count as loopback (also against spellings
// that look local but are not), and the build settings turning down any other http:// address in
// one line, so the access key never crosses the network unencrypted. The shipped settings, which
// name the local service, stay usable.
#include "platform/core/Log.h"
#include "platform/net/LoopbackAddress.h"
#include "platform/services/BuildSettings.h"
#include "support/BoardProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace vortex {
namespace {

TEST(LoopbackAddress, OnlyPlainHttpToThisMachineCounts) {
    struct Case {
        const char* address;
        bool loopback;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8088", true},
        {"http://127.0.0.1", true},
        {"http://127.255.3.4/board/", true},
        {"http://localhost:8088/api", true},
        {"http://LocalHost", true},
        {"http://[::1]:8088", true},
        {"http://[::1]?x=1", true},
        {"https://127.0.0.1:8088", false},  // not plain HTTP: certificate checks apply
        {"http://board.example", false},
        {"http://10.0.0.5:8088", false},
        {"http://128.0.0.1", false},
        {"http://127.0.0.256", false},
        {"http://127.0.0.1.board.example", false},
        {"http://localhost.board.example", false},
        {"http://board.example/127.0.0.1", false},
        {"http://board.example#@127.0.0.1", false},
        {"http://127.0.0.1@board.example", false},  // user name 127.0.0.1 at board.example
        {"http://127.0.0.1:8088@board.example", false},
        {"http://127.0.0.1\\@board.example", false},
        {"http://0127.0.0.1", false},  // octal to some resolvers
        {"http://127.1", false},
        {"http://0x7f.0.0.1", false},
        {"http://2130706433", false},
        {"http://%31%32%37.0.0.1", false},
        {"http://[::ffff:127.0.0.1]", false},
        {"http://[::1", false},
        {"http://127.0.0.1:99999", false},
        {"http://127.0.0.1:", false},
        {"http://", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsLoopbackHttpAddress(c.address), c.loopback) << c.address;
}

TEST(LoopbackAddress, TheBuildSettingsTakePlainHttpForTheLocalServiceOnly) {
    test::TempDir folder;
    constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
    struct Case {
        const char* address;
        bool kept;
    };
    for (const Case& c : {Case{"http://127.0.0.1:8088", true}, Case{"http://[::1]:8088/", true},
                          Case{"https://board.example", true}, Case{"http://board.example:8088", false},
                          Case{"http://127.0.0.1@board.example", false}}) {
        SCOPED_TRACE(c.address);
        const std::string path = folder.File("settings.json");
        std::ofstream(path) << R"({"leaderboardBaseAddress": ")" << c.address << R"(", "leaderboardAccessKey": ")"
                            << kKey << R"("})";
        Log log;
        log.SetSink({});
        const BuildSettings settings = BuildSettings::Load(path, log);
        EXPECT_EQ(settings.leaderboardBaseAddress.empty(), !c.kept);
        EXPECT_EQ(settings.leaderboardAccessKey.empty(), !c.kept);
        if (c.kept) {
            EXPECT_EQ(log.Count(), 0u);
        } else {
            ASSERT_EQ(log.Count(), 1u);
            EXPECT_TRUE(log.Contains("\"leaderboardBaseAddress\" is plain http://")) << log.Lines().back();
            EXPECT_TRUE(log.Contains("online features are off")) << log.Lines().back();
            EXPECT_EQ(log.Lines().back().find(kKey), std::string::npos);
        }
    }

    // The shipped settings name the local service; without its key file yet they still keep it.
    Log log;
    log.SetSink({});
    const BuildSettings shipped = BuildSettings::Load(std::string(VORTEX_DATA_DIR) + "/build-settings.json", log);
    EXPECT_EQ(shipped.leaderboardBaseAddress, "http://127.0.0.1:8088");
}

}  // namespace
}  // namespace vortex
