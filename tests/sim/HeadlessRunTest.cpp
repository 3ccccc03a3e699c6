/*
 * Checks the simulator from two sides: as a child process, where the trace and the exit status
 * count, and by calling its option and script parsers directly. The process tests write their
 * scripts and levels to temporary files and pass the paths on the command line. The parser tests
 * need no process and look at the returned options, inputs and error text.
 */
#include "InputScript.h"
#include "support/SimRun.h"
#include "SimOptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace vortex::sim {
namespace {

using test::RunSimProcess;

// The process id keeps test processes running side by side apart; within one process the same name
// overwrites the earlier file. The unnamed stream closes at the end of its statement, so the text
// is on disk before the path is returned.
std::string TempFile(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / ("vortex-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(path) << text;
    return path.string();
}

// The comparison alone would also pass for two empty traces, so the later checks ask for events
// that the run must contain. The summary's 720 frames are 12 seconds at 60 a second: the run goes
// on counting after the back key has paused the level.
TEST(HeadlessRun, SameSeedLevelAndScriptGiveTheSameTraceByteForByte) {
    const std::string script = TempFile("script.txt",
                                        "# aim around the cannon\n"
                                        "0.5 touch 640 500\n"
                                        "1.0 touch 300 200\n"
                                        "2.0 emit PausePowerUpActivated\n"
                                        "7.5 back\n");
    const std::string args = "--level 1 --seed 3 --seconds 12 --script " + script + " --trace -";
    const test::SimRunResult first = RunSimProcess(args);
    const test::SimRunResult second = RunSimProcess(args);
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_NE(first.trace.find("\"event\":\"TrackMarkerFinished\",\"payload\":1"), std::string::npos);
    EXPECT_NE(first.trace.find("\"event\":\"PausePowerUpActivated\""), std::string::npos);
    // The script's back key at 7.5 s paused the level.
    EXPECT_NE(first.trace.find("{\"summary\":{\"scene\":1,\"state\":\"Paused\",\"outcome\":\"playing\",\"frames\":720"),
              std::string::npos);
}

// Status 2 covers values out of range, a missing level, unknown options, files that are unreadable
// or malformed, and options that exclude each other, such as a menu run with a level or a bot.
TEST(HeadlessRun, BadArgumentsLevelsAndScriptsExitWithStatusTwo) {
    const std::string badLevel = TempFile("bad-level.json", "{\"format\": 1, \"level\": 3, \"materials\": []}");
    // A touch needs two coordinates; this one has only the first.
    const std::string badScript = TempFile("bad-script.txt", "1.0 touch 640\n");
    const std::vector<std::string> cases = {"--level 0", "--level 1 --step 0", "--frames 10", "--level 1 --wat",
                                            "--level-file " + badLevel, "--level-file /no/such/level.json",
                                            "--level 1 --script " + badScript, "--menu --level 1", "--menu --bot"};
    for (const std::string& args : cases) {
        EXPECT_EQ(RunSimProcess(args).status, 2) << args;
    }
    EXPECT_EQ(RunSimProcess("--help").status, 0);
}

// Without a length the run is 600 frames. Seconds are divided by the step, so 5 seconds give 300
// frames at the default step and 1 second at a step of 0.1 gives 10. Giving both lengths yields no
// options at all.
TEST(SimOptions, RunLengthComesFromFramesOrSeconds) {
    // Reads the options without checking them, so it is only for arguments that parse.
    auto frames = [](std::vector<std::string> args) { return ParseSimOptions(args).options->FramesToRun(); };
    EXPECT_EQ(frames({"--level", "1"}), 600);
    EXPECT_EQ(frames({"--level", "1", "--seconds", "5"}), 300);
    EXPECT_EQ(frames({"--level", "1", "--seconds", "1", "--step", "0.1"}), 10);
    EXPECT_EQ(frames({"--level", "1", "--frames", "42"}), 42);
    EXPECT_FALSE(ParseSimOptions({"--level", "1", "--frames", "4", "--seconds", "1"}).options);
}

// The lines are given at 2, 1.5 and 0 seconds and must come back as emit, touch, back.
TEST(InputScript, ParsesSortsAndNamesTheBadLine) {
    ScriptParseResult ok = ParseInputScript("2 back\n\n1.5 touch 10 20 # fire\n0 emit RestartLevel\n", "s");
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    ASSERT_EQ(ok.inputs.size(), 3u);
    EXPECT_EQ(ok.inputs[0].kind, ScriptInput::Kind::Emit);
    EXPECT_EQ(ok.inputs[1].position, Vector2(10, 20));
    EXPECT_EQ(ok.inputs[2].kind, ScriptInput::Kind::Back);
    struct Bad {
        const char* text;
        const char* expected;
    };
    // The number after the name is the line in the text, and blank lines count: the jump after an
    // empty line is reported at s:2.
    for (const Bad& bad : {Bad{"x touch 1 2", "s:1: expected a time"}, Bad{"1 touch 1", "s:1: expected '<seconds> touch"},
                           Bad{"1 touch 2000 5", "s:1: touch position"}, Bad{"\n1 jump", "s:2: unknown input 'jump'"},
                           Bad{"1 emit Bad-Name", "s:1: expected '<seconds> emit"}, Bad{"-1 back", "s:1: expected a time"}}) {
        ScriptParseResult r = ParseInputScript(bad.text, "s");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. One bad line leaves no inputs, not a partial script.
        EXPECT_EQ(r.error.rfind(bad.expected, 0), 0u) << bad.text << " -> " << r.error;
        EXPECT_TRUE(r.inputs.empty());
    }
}

}  // namespace
}  // namespace vortex::sim
