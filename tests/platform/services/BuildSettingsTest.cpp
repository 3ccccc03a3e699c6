// The build settings file: the leaderboard's address, board and key (inline or from the key file
// the local service writes) and the store page; a file that cannot be used is one log line and
// the defaults, and the key never reaches the log.
#include "platform/core/Log.h"
#include "platform/services/BuildSettings.h"
#include "support/BoardProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace vortex {
namespace {

// Serves two ends: it is the content of the key files, and the text that the log lines are
// searched for.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

// The parent folders are made first because an ofstream does not create them. An existing file is
// replaced, and the temporary stream closes at the end of its statement, so a Load right after it
// reads the full text.
void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

TEST(BuildSettings, AFileThatCannotBeUsedIsOneLineAndTheDefaults) {
    test::TempDir folder;
    struct Case {
        // Doubles as the file name, so the cases do not overwrite each other and "missing" names a
        // path where nothing was written.
        const char* name;
        const char* text;  // nullptr: no file
        const char* says;
    };
    const Case cases[] = {
        {"missing", nullptr, "cannot read"},
        {"not JSON", "{\"leaderboardBoard\": 1,", "not valid JSON"},
        {"not an object", "[1]", "one JSON object"},
        {"board as text", R"({"leaderboardBoard": "1"})", "\"leaderboardBoard\" must be a whole number"},
        {"negative board", R"({"leaderboardBoard": -1})", "\"leaderboardBoard\" must be a whole number"},
        {"address as number", R"({"leaderboardBaseAddress": 8088})", "must be a string"},
        {"other scheme", R"({"leaderboardBaseAddress": "ftp://board.example"})", "must start with https://"},
        {"short key", R"({"leaderboardAccessKey": "short"})", "is not a key"},
        {"two privacy policies", R"({"consentPrivacyAddresses": ["https://a.example/p", "https://b.example/p"]})",
         "\"consentPrivacyAddresses\" must be a list of three"},
        {"a policy as a number", R"({"consentPrivacyAddresses": ["https://a.example/p", 7, "https://c.example/p"]})",
         "\"consentPrivacyAddresses\" must be a list of three"},
        {"a policy without a scheme", R"({"consentPrivacyAddresses": ["https://a.example/p", "b.example/p", "https://c.example/p"]})",
         "\"consentPrivacyAddresses\" must be a list of three"},
        {"policies as one text", R"({"consentPrivacyAddresses": "https://a.example/p"})",
         "\"consentPrivacyAddresses\" must be a list of three"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(std::string(c.name) + ".json");
        if (c.text) Write(path, c.text);
        Log log;
        // With an empty sink the lines are still recorded, and Count, Contains and Lines read that
        // record below.
        log.SetSink({});
        const BuildSettings settings = BuildSettings::Load(path, log);
        // One problem gives exactly one line: a second message for the same bad value would fail
        // here even if the first were right.
        EXPECT_EQ(log.Count(), 1u);
        EXPECT_TRUE(log.Contains(c.says)) << (log.Lines().empty() ? "" : log.Lines().back());
        EXPECT_TRUE(settings.leaderboardBaseAddress.empty());
        EXPECT_TRUE(settings.leaderboardAccessKey.empty());
        // The board's default is 1, not 0, so a rejected -1 has to come back as 1.
        EXPECT_EQ(settings.leaderboardBoard, 1);
        EXPECT_TRUE(settings.consentPrivacyAddresses.empty());
    }
}

TEST(BuildSettings, TheShippedFileListsTheConsentDialogsThreePrivacyPolicies) {
    Log log;
    log.SetSink({});
    const BuildSettings shipped = BuildSettings::Load(std::string(VORTEX_DATA_DIR) + "/build-settings.json", log);
    // Vector equality checks length and order too, so swapping two addresses in the data file
    // fails the test.
    const std::vector<std::string> expected{"https://kestrel-ads.example/privacy",
                                            "https://plover-analytics.example/privacy",
                                            "https://marblevortex.example/privacy"};
    EXPECT_EQ(shipped.consentPrivacyAddresses, expected);
}

TEST(BuildSettings, TheKeyComesInlineOrFromTheKeyFileItNames) {
    test::TempDir folder;
    // A comment line and a blank line come before the key, and the key ends in a newline; the
    // loaded key must equal kKey without any of these.
    Write(folder.File("data/keys/board.key"), std::string("# made by the service\n\n") + kKey + "\n");
    // The same key with a Windows line ending: a carriage return left on the end would make the
    // comparison with kKey fail.
    Write(folder.File("share/vortex-board/board.key"), std::string(kKey) + "\r\n");
    const char* savedData = std::getenv("XDG_DATA_HOME");
    // Copied before setenv changes the variable, since the pointer from getenv may no longer be
    // valid afterwards. From then on savedData is just tested for null.
    const std::string restoreData = savedData ? savedData : "";
    // The environment belongs to the whole process, so the change lasts beyond this test unless it
    // is undone at the end.
    setenv("XDG_DATA_HOME", folder.File("share").c_str(), 1);
    struct Case {
        const char* name;
        std::string keySetting;
        std::string key;  // expected
        const char* says;  // the one log line expected, or nullptr for none
    };
    const Case cases[] = {
        {"relative to the settings", R"("leaderboardAccessKeyFile": "keys/board.key")", kKey, nullptr},
        {"the service's data folder", R"("leaderboardAccessKeyFile": "$XDG_DATA_HOME/vortex-board/board.key")", kKey, nullptr},
        {"inline wins", std::string(R"("leaderboardAccessKey": "inline-key-0123456789", "leaderboardAccessKeyFile": "keys/board.key")"),
         "inline-key-0123456789", nullptr},
        {"no key file yet", R"("leaderboardAccessKeyFile": "keys/none.key")", "", "./play --board"},
        {"a typo", R"("leaderboardAccesKey": "x")", "", "unknown setting \"leaderboardAccesKey\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same path in each pass. Its folder is the base for relative key files, so
        // "keys/board.key" means data/keys/board.key.
        const std::string path = folder.File("data/settings.json");
        Write(path, R"({"leaderboardBaseAddress": "https://board.example/", "leaderboardBoard": 3, "storePageAddress": "https://store.example/mv", )"
                        R"("termsAddress": "https://store.example/terms", )" +
                        c.keySetting + "}");
        Log log;
        log.SetSink({});
        const BuildSettings settings = BuildSettings::Load(path, log);
        // Checked in each case, including the two that log a line: a missing key file or an
        // unknown setting must not cost the other settings their values.
        EXPECT_EQ(settings.leaderboardBaseAddress, "https://board.example");
        EXPECT_EQ(settings.leaderboardBoard, 3);
        EXPECT_EQ(settings.storePageAddress, "https://store.example/mv");
        EXPECT_EQ(settings.termsAddress, "https://store.example/terms");
        EXPECT_EQ(settings.leaderboardAccessKey, c.key);
        EXPECT_EQ(log.Count(), c.says ? 1u : 0u);
        if (c.says) {
            EXPECT_TRUE(log.Contains(c.says)) << (log.Lines().empty() ? "" : log.Lines().back());
        }
        // A log line must not contain the key, even when the key was read successfully.
        for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
    }
    // A variable that was not set before is removed rather than set to an empty string, because
    // the two differ for code that tests for null.
    if (savedData) {
        setenv("XDG_DATA_HOME", restoreData.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace vortex
