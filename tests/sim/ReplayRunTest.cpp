/*
 * Records runs of the simulator to replay files, plays them back in a second process and compares
 * the two traces byte for byte. A recorded file also claims a result and a score, which the tests
 * read from its text and compare with the played run's summary. Altered or cut files and
 * conflicting options must be refused, with exit status 3 for a claim the run does not bear out
 * and 2 for input that cannot be used.
 */
#include "support/SimRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <unistd.h>

namespace vortex::sim {
namespace {

using test::RunSimProcess;

// Only makes the name; the simulator or the test writes the file.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("vortex-" + std::to_string(::getpid()) + "-" + name)).string();
}

// Binary mode keeps the bytes as written. A file that cannot be opened reads as empty text, so the
// searches in it fail.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The trace's last line, its summary.
std::string SummaryOf(const std::string& trace) {
    // The search starts before the final newline, which would otherwise be the one found. For
    // "a\nb\n" it starts at index 2, finds the newline at 1 and returns "b\n", keeping the ending.
    const std::size_t start = trace.rfind('\n', trace.size() >= 2 ? trace.size() - 2 : 0);
    return start == std::string::npos ? trace : trace.substr(start + 1);
}

// The bot's own figures close its summary; a replay has no bot.
std::string WithoutBotFigures(const std::string& trace) {
    // Only the summary is edited; the event lines stay untouched for the byte comparison. The
    // pattern ends at the first closing brace, so it relies on the bot's figures holding no nested
    // object.
    const std::string summary = SummaryOf(trace);
    return trace.substr(0, trace.size() - summary.size()) + std::regex_replace(summary, std::regex(",\"bot\":\\{[^}]*\\}"), "");
}

TEST(ReplayRun, ABotRunRecordedAndReplayedGivesTheSameTraceAndScore) {
    // Three wins (the first lesson, a later world, the boss) and a loss.
    for (const char* level : {"1", "8", "80", "10"}) {
        const std::string replay = TempPath(std::string("level") + level + ".replay");
        const test::SimRunResult played = RunSimProcess(std::string("--level ") + level + " --seed 5 --bot --seconds 900 --record " + replay + " --trace -");
        ASSERT_EQ(played.status, 0) << level;
        // The replay gets neither level nor seed, so both must come from the recorded file.
        const test::SimRunResult replayed = RunSimProcess("--replay " + replay + " --trace -");
        EXPECT_EQ(replayed.status, 0) << level;
        // Every event line and the summary, byte for byte; then the line saying it came out as claimed.
        const std::string expected = WithoutBotFigures(played.trace);
        // Compares only the leading part, because the replay prints one more line after its
        // summary; the next check reads that line.
        EXPECT_EQ(replayed.trace.substr(0, expected.size()), expected) << level;
        EXPECT_EQ(replayed.trace.substr(expected.size()).rfind("replay " + replay + ": level " + level + " ", 0), 0u)
            << replayed.trace.substr(expected.size());

        const std::string summary = SummaryOf(played.trace);
        std::smatch claim;
        // Accepts only won or lost, so a run still going after 900 seconds fails here.
        ASSERT_TRUE(std::regex_search(summary, claim, std::regex("\"outcome\":\"(won|lost)\".*\"score\":([0-9]+)"))) << level;
        const std::string file = ReadAll(replay);
        EXPECT_NE(file.find("\nresult " + claim[1].str() + "\n"), std::string::npos) << level;
        EXPECT_NE(file.find("\nscore " + claim[2].str() + "\n"), std::string::npos) << level;
    }
}

// The back key at 7.5 seconds leaves the level paused and undecided, so the file says unfinished.
// There are no bot figures to remove, and the traces are compared as they are.
TEST(ReplayRun, AScriptedRunIsRecordedTheSameWayButItsEmitLinesAreRefused) {
    const std::string script = TempPath("record-script.txt");
    std::ofstream(script) << "0.5 touch 640 500\n1.0 touch 300 200\n2.5 touch 900 250\n7.5 back\n";
    const std::string replay = TempPath("scripted.replay");
    const test::SimRunResult played = RunSimProcess("--level 2 --seed 3 --seconds 9 --script " + script + " --record " + replay + " --trace -");
    ASSERT_EQ(played.status, 0);
    const test::SimRunResult replayed = RunSimProcess("--replay " + replay + " --trace -");
    EXPECT_EQ(replayed.status, 0);
    EXPECT_EQ(replayed.trace.substr(0, played.trace.size()), played.trace);
    EXPECT_NE(ReadAll(replay).find("\nresult unfinished\n"), std::string::npos);

    const std::string emitting = TempPath("emit-script.txt");
    std::ofstream(emitting) << "1.0 emit PausePowerUpActivated\n";
    // The same script form is accepted without recording; it is the recording that makes an emit
    // line an error.
    EXPECT_EQ(RunSimProcess("--level 2 --script " + emitting + " --record " + replay).status, 2);
}

TEST(ReplayRun, ARunThatPlaysOtherwiseThanItClaimsOrABadFileIsRefused) {
    const std::string replay = TempPath("claim.replay");
    ASSERT_EQ(RunSimProcess("--level 1 --bot --seconds 900 --record " + replay).status, 0);
    const std::string good = ReadAll(replay);
    const std::size_t score = good.find("\nscore ");
    ASSERT_NE(score, std::string::npos);

    std::string inflated = good;
    // The offset 7 is the length of the searched text, a newline, five letters and a space, so the
    // digit lands in front of the score.
    inflated.insert(score + 7, "9");  // "score 791" becomes "score 9791"
    const std::string inflatedPath = TempPath("inflated.replay");
    std::ofstream(inflatedPath) << inflated;
    EXPECT_EQ(RunSimProcess("--replay " + inflatedPath).status, 3);

    const std::string truncatedPath = TempPath("truncated.replay");
    // Half a file has lost its end, so it is refused as unreadable and not as a wrong claim.
    std::ofstream(truncatedPath) << good.substr(0, good.size() / 2);
    EXPECT_EQ(RunSimProcess("--replay " + truncatedPath).status, 2);
    EXPECT_EQ(RunSimProcess("--replay /no/such.replay").status, 2);
    // A replay brings its own level and inputs, so naming a bot or a level beside it is an error.
    EXPECT_EQ(RunSimProcess("--replay " + replay + " --bot").status, 2);
    EXPECT_EQ(RunSimProcess("--replay " + replay + " --level 2").status, 2);
}

}  // namespace
}  // namespace vortex::sim
