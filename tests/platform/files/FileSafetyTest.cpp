// Files given from outside are read only when they are regular files of a sane size, and output
// is never reported written when it was not: the readers and writers themselves, then every
// program that uses them, each refusing with one line and status 2.
#include "platform/files/BoundedFile.h"
#include "platform/files/CheckedOutput.h"
#include "platform/core/Log.h"
#include "platform/services/BuildSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vortex {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder with a FIFO in it. Write and Read make and check files
// there, and Run starts the built programs and keeps what they print on standard error in the same
// folder, so removing that one folder cleans up after everything.
class FileSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vortex-files-XXXXXX";
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // array and not a pointer to a literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        fifo = (folder / "fifo").string();
        // Nothing in these tests opens the FIFO for writing, so an ordinary blocking open for
        // reading would wait without end.
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (folder / name).string();
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the file is complete before its path is handed out.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened gives an empty string, the same as an empty file.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Runs a shell command line with a time limit; its status, its standard error in err.
    int Run(const std::string& command, std::string& err) {
        const std::string errPath = (folder / "stderr.txt").string();
        // The command goes through the shell as it is, so it may carry its own redirections, and
        // its paths must hold no spaces or shell characters. When the limit runs out, timeout ends
        // the program and returns 124, so a hang shows up as a wrong status instead of stalling
        // the test.
        const int status = std::system(("timeout 20 " + command + " 2> " + errPath).c_str());
        err = Read(errPath);
        // The value from std::system is a wait status, not an exit code. Minus one stands for an
        // end without a normal exit and cannot be mistaken for the expected 2.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path folder;
    std::string fifo;
};

TEST_F(FileSafetyTest, TheBoundedReaderTakesOnlyARegularFileWithinItsLimit) {
    const std::string small = Write("small.txt", "hello");
    // 5000 bytes are over the limit of 4096 passed below, while the five bytes of small.txt are
    // well under it.
    const std::string large = Write("large.txt", std::string(5000, 'x'));
    struct Case {
        std::string path;
        BoundedFileResult::Status status;
        const char* says;
    };
    const Case cases[] = {
        {small, BoundedFileResult::Status::Read, ""},
        {large, BoundedFileResult::Status::Refused, "larger than"},
        {"/dev/zero", BoundedFileResult::Status::Refused, "not a regular file"},
        {fifo, BoundedFileResult::Status::Refused, "not a regular file"},  // no writer: must not wait for one
        {folder.string(), BoundedFileResult::Status::Refused, "not a regular file"},
        {(folder / "missing").string(), BoundedFileResult::Status::Missing, "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto start = std::chrono::steady_clock::now();
        const BoundedFileResult r = ReadBoundedFile(c.path, 4096);
        // The answer must come from looking at what the path is: /dev/zero has no end to read to,
        // and the FIFO has no writer to wait for. The steady clock keeps changes of the system
        // time out of the measurement.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        if (r.Ok()) {
            EXPECT_EQ(r.text, "hello");
        } else {
            EXPECT_NE(r.error.find(c.path), std::string::npos) << "the line names the path";
        }
    }
}

TEST_F(FileSafetyTest, AWholeFileWriteReplacesAtOnceOrFailsWithoutLeavingATemporaryFile) {
    const std::string target = Write("table.md", "old");
    std::string error;
    ASSERT_TRUE(WriteWholeFile(target, "new text", error)) << error;
    EXPECT_EQ(Read(target), "new text");

    // /dev/full can be opened but refuses the data with a "no space left" error, so a writer that
    // checked the opening alone would report success.
    EXPECT_FALSE(WriteWholeFile("/dev/full", "anything", error));
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;

    // A folder that cannot be written: the old file stays, nothing else appears.
    const fs::path locked = folder / "locked";
    fs::create_directories(locked);
    const std::string kept = (locked / "level.json").string();
    std::ofstream(kept) << "kept";
    // Without the write permission the folder can still be listed and its file read, but no entry
    // can be added, renamed or removed. The file keeps its own write permission, so an overwrite
    // in place would succeed; the expected failure shows that the new text goes through a new
    // entry in the folder.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(locked.c_str(), W_OK) != 0) {  // (root may write anyway)
        EXPECT_FALSE(WriteWholeFile(kept, "lost", error));
        EXPECT_EQ(Read(kept), "kept");
        // One entry means that level.json is alone, with no half-made file beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
    }
    // The write permission has to come back before TearDown, or the entry inside could not be
    // removed.
    fs::permissions(locked, fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find(".XXXXXX"), std::string::npos);
        // The dot at the end matters: table.md itself does not match, but a leftover such as
        // table.md.a1b2c3 would.
        EXPECT_EQ(entry.path().filename().string().find("table.md."), std::string::npos) << entry.path();
    }
}

TEST_F(FileSafetyTest, TheBuildSettingsAndTheirKeyFileRefuseADeviceOrAFifo) {
    Log log;
    log.SetSink({});
    for (const std::string& path : {std::string("/dev/zero"), fifo}) {
        SCOPED_TRACE(path);
        const BuildSettings settings = BuildSettings::Load(path, log);
        EXPECT_NE(settings.refused.find("not a regular file"), std::string::npos) << settings.refused;
    }
    // The settings file is an ordinary one here; the FIFO is the key file it names. This shows
    // that the second file is held to the same check as the first.
    const std::string settingsPath = Write(
        "build-settings.json", R"({"leaderboardBaseAddress":"http://127.0.0.1:1","leaderboardAccessKeyFile":")" + fifo + "\"}");
    const BuildSettings settings = BuildSettings::Load(settingsPath, log);
    EXPECT_NE(settings.refused.find("access key file"), std::string::npos) << settings.refused;
    // A missing file is no refusal: the game plays offline.
    EXPECT_TRUE(BuildSettings::Load((folder / "none.json").string(), log).refused.empty());
}

TEST_F(FileSafetyTest, ProgramsRefuseAnUnreadableScriptWithOneLineAndStatusTwo) {
    // This is a regular file of 5,242,880 bytes, so unlike the other two scripts it has to be
    // refused for its size.
    const std::string big = Write("big.script", std::string(5 * 1024 * 1024, '#'));
    std::vector<std::string> programs{VORTEX_SIM_PATH};
#ifdef VORTEX_GAME_PATH
    // The game joins the list when the build defines its path; otherwise the simulator is tested
    // alone.
    programs.push_back(VORTEX_GAME_PATH);
#endif
    for (const std::string& program : programs) {
        for (const std::string& script : {std::string("/dev/zero"), fifo, big}) {
            SCOPED_TRACE(program + " --script " + script);
            std::string err;
            EXPECT_EQ(Run(program + " --level 1 --script " + script, err), 2);
            EXPECT_NE(err.find(script), std::string::npos) << err;
            // Counting line ends also proves that the one message is finished with a newline.
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        }
    }
}

TEST_F(FileSafetyTest, ProgramsFailWhenTheirOutputCannotBeWritten) {
    std::string err;
    EXPECT_EQ(Run(std::string(VORTEX_SIM_PATH) + " --level 1 --frames 5 --trace /dev/full", err), 2);
    EXPECT_NE(err.find("cannot write the trace to /dev/full"), std::string::npos) << err;

    // With "-" the trace goes to standard output, which the shell has pointed at /dev/full.
    // Buffered output may fail as late as the final flush, so the program has to check that too
    // before it chooses its exit status.
    EXPECT_EQ(Run(std::string(VORTEX_SIM_PATH) + " --level 1 --frames 5 --trace - > /dev/full", err), 2);
    EXPECT_NE(err.find("standard output"), std::string::npos) << err;

    const std::string level = std::string(VORTEX_SOURCE_DIR) + "/data/levels/level01.json";
    // Standard output goes to /dev/null, which takes everything, so the table is the output that
    // fails.
    EXPECT_EQ(Run(std::string(VORTEX_LEVELS_PATH) + " check --seeds 0 --table /dev/full " + level + " > /dev/null", err), 2);
    EXPECT_NE(err.find("/dev/full"), std::string::npos) << err;

    const std::string description = std::string(VORTEX_SOURCE_DIR) + "/tools/levels/world1/level01.json";
    EXPECT_EQ(Run(std::string(VORTEX_LEVELS_PATH) + " generate " + description + " > /dev/full", err), 2);
    EXPECT_NE(err.find("standard output"), std::string::npos) << err;
}

}  // namespace
}  // namespace vortex
