// Played runs through the running service with the game's own simulation: a run recorded by
// vortex-sim (the bot winning level 1) is played again in a child process and kept, and every way
// of tampering with it is refused with its code while nothing is kept.
#include "BoardTestSupport.h"
#include "RunPlayer.h"

#include "platform/files/BoundedFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace vortex {
namespace {

using Rows = std::vector<std::pair<std::string, int>>;

// One winning run of level 1, recorded once for every case.
struct RecordedRun {
    // Empty when the simulation failed, which SetUp reports for each case.
    std::string bytes;
    // Stays 0 when the recording holds no score line.
    int score = 0;
};

const RecordedRun& WinningRun() {
    // The lambda runs on the first call only, and later calls share its result. The folder inside
    // is static too, so it stays until the program ends.
    static const RecordedRun run = [] {
        static test::TempFolder folder;
        const std::string path = folder.File("level1.run");
        const std::string command = std::string(VORTEX_SIM_PATH) + " --level 1 --bot --seconds 600 --record " + path +
                                    " > /dev/null 2>&1";
        RecordedRun recorded;
        // A missing program also gives a nonzero result, since the shell reports it. recorded is
        // still empty at this point.
        if (std::system(command.c_str()) != 0) return recorded;
        recorded.bytes = ReadBoundedFile(path, 1 << 20).text;
        std::smatch score;
        // The line breaks on both sides make the pattern match a whole line: "\nscore 791\n" gives
        // 791.
        if (std::regex_search(recorded.bytes, score, std::regex("\nscore ([0-9]+)\n"))) recorded.score = std::stoi(score[1]);
        return recorded;
    }();
    return run;
}

// The run with one line replaced (the first line starting with prefix).
std::string WithLine(std::string run, const std::string& prefix, const std::string& line) {
    // The leading line break ties prefix to the start of a line, so the very first line is never
    // matched.
    const std::size_t at = run.find("\n" + prefix);
    // Returns text that is no run, so a case whose prefix is missing cannot go by unnoticed on an
    // unchanged run.
    if (at == std::string::npos) return "no line " + prefix;
    const std::size_t end = run.find('\n', at + 1);
    // Swaps the text between the two line breaks and keeps both. In "a\nseed 5\nb", at is 1 and
    // end is 8, so 6 characters from position 2 go. line may hold a line break itself, which adds
    // a line to the run.
    return run.replace(at + 1, end - at - 1, line);
}

// The run's header with no input at all: the cannon never fires, so the level is never won.
std::string WithoutInputs(const std::string& run) {
    const std::size_t inputs = run.find("\ninputs ");
    // The cut falls before the line break, so the new text starts with one. The header keeps its
    // build, level and seed.
    return run.substr(0, inputs) + "\ninputs 0\nend\n";
}

// Hands each run to a child process of the service's own program.
RunVerifier GameVerifier() { return ChildRunVerifier(VORTEX_BOARD_PATH); }

// A plain function, so it can be passed to RunningBoard directly and also be called from the
// lambdas that change one more option.
void VerifiedWithGameLevels(BoardOptions& o) {
    o.verifiedBoards = {1};
    o.levelsFolder = VORTEX_TEST_LEVELS_DIR;
    o.maxRunBytes = 8192;
}

class GameRuns : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so no case works with an empty or lost
        // run.
        ASSERT_FALSE(WinningRun().bytes.empty()) << "vortex-sim recorded no run";
        ASSERT_GT(WinningRun().score, 0);
        ASSERT_NE(WinningRun().bytes.find("result won"), std::string::npos) << "the bot did not win level 1";
    }
};

TEST_F(GameRuns, ARecordedWinIsPlayedAgainAndRankedOnTheVerifiedBoard) {
    test::RunningBoard board(&VerifiedWithGameLevels, GameVerifier());
    const RecordedRun& run = WinningRun();
    const test::HttpAnswer answer = board.SubmitRun("Ana", std::to_string(run.score), run.bytes);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.Code(), 0) << answer.body;
    // Fetching the ranking shows that the run was really kept, not just answered with code 0.
    const test::HttpAnswer fetched = board.Fetch(1);
    EXPECT_EQ(test::EntriesOf(fetched), (Rows{{"Ana", run.score}}));
    EXPECT_EQ(fetched.Json()["verified"], true);
    EXPECT_NE(board.LogText().find("level=1 frames="), std::string::npos) << board.LogText();
}

TEST_F(GameRuns, TamperedRunsAreRefusedWithTheirCodesAndNothingIsKept) {
    const RecordedRun& run = WinningRun();
    const std::string score = std::to_string(run.score);
    struct Case {
        const char* what;
        std::string score;
        std::string run;
        BoardCode code;
    };
    // All cases but the first claim the true score, so the refusal comes from the change to the
    // run. The garbage holds NUL bytes and so states its length, 16. The oversized run is over the
    // limit of 8192 whatever the recording's length, since 8192 bytes are added to it.
    const Case cases[] = {
        {"a score above the play", std::to_string(run.score + 1), run.bytes, BoardCode::ScoreDiffers},
        {"a run that never wins", score, WithoutInputs(run.bytes), BoardCode::NotWon},
        {"a truncated run", score, run.bytes.substr(0, run.bytes.size() / 2), BoardCode::BadRun},
        {"garbage", score, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), BoardCode::BadRun},
        {"an oversized run", score, run.bytes + std::string(8192, 'x'), BoardCode::RunTooLarge},
        {"another build", score, WithLine(run.bytes, "build ", "build 99.0.0"), BoardCode::OtherBuild},
        {"boosters over the cap", score, WithLine(run.bytes, "seed ", "seed 1\nstart BombAmountText 500"),
         BoardCode::StocksOverCap},
        {"gems over the cap", score, WithLine(run.bytes, "seed ", "seed 1\nstart gems 1000000"), BoardCode::StocksOverCap},
        {"a level file the service does not have", score,
         WithLine(run.bytes, "level-sha256 ", "level-sha256 " + std::string(64, 'a')), BoardCode::LevelDiffers},
    };
    // One service takes all cases, so the single fetch at the end would show a run kept by any of
    // them.
    test::RunningBoard board(&VerifiedWithGameLevels, GameVerifier());
    for (const Case& c : cases) {
        const test::HttpAnswer answer = board.SubmitRun("Ana", c.score, c.run);
        EXPECT_EQ(answer.Code(), static_cast<int>(c.code)) << c.what << ": " << answer.body;
    }
    EXPECT_TRUE(test::EntriesOf(board.Fetch(1)).empty());
}

TEST_F(GameRuns, TheServicesOwnLevelFileAndLimitsDecide) {
    // The service's copy of level 1 differs from the one the run was played on.
    static test::TempFolder levels;
    std::filesystem::copy(VORTEX_TEST_LEVELS_DIR, levels.Path(), std::filesystem::copy_options::recursive);
    // One added line break leaves the JSON's meaning alone but changes the file's bytes and so its
    // SHA-256, which is enough for a refusal.
    std::ofstream(levels.File("level01.json"), std::ios::app) << "\n";
    // Static so that the lambda below can use it without capturing.
    static std::string levelsPath = levels.Path().string();
    test::RunningBoard changed(
        [](BoardOptions& o) {
            // Has to come first, as it sets levelsFolder itself and would undo the next line.
            VerifiedWithGameLevels(o);
            o.levelsFolder = levelsPath;
        },
        GameVerifier());
    const RecordedRun& run = WinningRun();
    EXPECT_EQ(changed.SubmitRun("Ana", std::to_string(run.score), run.bytes).Code(),
              static_cast<int>(BoardCode::LevelDiffers));
    EXPECT_TRUE(test::EntriesOf(changed.Fetch(1)).empty());

    // A frame limit below the run's length.
    test::RunningBoard strict(
        [](BoardOptions& o) {
            VerifiedWithGameLevels(o);
            // The score and the run are genuine, so the frame limit is the only ground for
            // refusing.
            o.maxRunFrames = 600;
        },
        GameVerifier());
    EXPECT_EQ(strict.SubmitRun("Ana", std::to_string(run.score), run.bytes).Code(),
              static_cast<int>(BoardCode::TooManyFrames));
    EXPECT_TRUE(test::EntriesOf(strict.Fetch(1)).empty());
}

TEST_F(GameRuns, APlayOverItsWallTimeIsEndedAndRefused) {
    RunLimits limits;
    limits.levelsFolder = VORTEX_TEST_LEVELS_DIR;
    // 1 ms is far too short to start a child process and play a level. The verifier is called
    // directly here, with no service around it.
    limits.maxWallTime = std::chrono::milliseconds(1);
    const RunVerdict verdict = GameVerifier()(WinningRun().bytes, limits);
    EXPECT_EQ(verdict.kind, RunVerdict::Kind::TooSlow) << verdict.detail;
}

// A player that crashes or says nothing refuses the run; one that cannot start is a passing fault.
TEST(RunPlayer, APlayerThatCrashesSaysNothingOrCannotStartLeavesNoVerdictToRank) {
    test::TempFolder folder;
    // Makes an executable script that stands in for the player. It first reads its input to the
    // end, so the caller can write the whole run before body decides the outcome.
    auto script = [&](const std::string& name, const std::string& body) {
        const std::string path = folder.File(name);
        // The stream has to be closed before the script is started, as Linux refuses to execute a
        // file that is open for writing; the temporary ends with this statement.
        std::ofstream(path) << "#!/bin/sh\ncat > /dev/null\n" << body << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    };
    struct Case {
        std::string program;
        RunVerdict::Kind kind;
        const char* detail;
    };
    // In the first script $$ is the shell's own process number, so it ends itself with SIGSEGV,
    // signal 11. The last path is never created, which makes it the one case where no player runs
    // at all.
    const Case cases[] = {
        {script("crash", "kill -SEGV $$"), RunVerdict::Kind::Unreadable, "signal 11"},
        {script("silent", "exit 0"), RunVerdict::Kind::Unreadable, "no verdict"},
        {script("chatty", "echo not a verdict"), RunVerdict::Kind::Unreadable, "no verdict"},
        {folder.File("missing"), RunVerdict::Kind::NotPlayed, "cannot start"},
    };
    RunLimits limits;
    for (const Case& c : cases) {
        const RunVerdict verdict = ChildRunVerifier(c.program)("vortex-replay 1\n", limits);
        EXPECT_EQ(verdict.kind, c.kind) << c.program;
        EXPECT_NE(verdict.detail.find(c.detail), std::string::npos) << c.program << ": " << verdict.detail;
    }
}

TEST(RunPlayer, AVerdictLineReadsBackAsItWasWritten) {
    // The numbers all differ, so two fields swapped in writing or reading would show.
    RunVerdict played;
    played.kind = RunVerdict::Kind::Played;
    played.won = true;
    played.score = 791;
    played.level = 12;
    played.frames = 1527;
    // The line break in the detail would split the one-line verdict; it comes back as a space,
    // which is why detail is compared separately below.
    const RunVerdict refused{RunVerdict::Kind::LevelDiffers, false, 0, 0, 0, "level 3 differs\nfrom x"};
    for (const RunVerdict& v : {played, refused}) {
        const std::optional<RunVerdict> back = ReadVerdictLine(VerdictLine(v));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->kind, v.kind);
        EXPECT_EQ(back->won, v.won);
        EXPECT_EQ(back->score, v.score);
        EXPECT_EQ(back->level, v.level);
        EXPECT_EQ(back->frames, v.frames);
    }
    EXPECT_EQ(ReadVerdictLine(VerdictLine(refused))->detail, "level 3 differs from x");
    // Too few fields for a verdict; the next text has enough of them but starts with an unknown
    // kind.
    EXPECT_FALSE(ReadVerdictLine("played 1 2"));
    EXPECT_FALSE(ReadVerdictLine("bogus 1 2 3 4 x"));
}

}  // namespace
}  // namespace vortex
