/*
 * Lets a bot play whole levels headless, records the runs, and plays the recordings back to see
 * whether each outcome agrees with what its ReplayRun claims. RecordBotRun makes the recordings;
 * the tests replay them unchanged on several threads, or change one thing in a copy or in the
 * options. A refused run shows in the outcome's error, while a run that played but came out
 * differently shows in DescribeMismatch.
 */
#include "replay/HeadlessLevel.h"
#include "replay/ReplayPlayer.h"
#include "replay/Sha256.h"

#include "Bot.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace vortex {
namespace {

// A bot's run of the level, recorded in process.
ReplayRun RecordBotRun(int level, std::uint64_t seed) {
    HeadlessLevel run(SceneCatalog{LevelLocator(VORTEX_DATA_DIR)}, seed);
    ReplayRecorder recorder;
    run.SetRecorder(&recorder);
    std::string error;
    EXPECT_TRUE(run.Load(level, error)) << error;
    sim::Bot bot(run.engine());
    run.engine().SetInputSource([&] { bot.Feed(); });
    while (!run.LevelEnded() && run.Frames() < 60 * 900) run.RunFrame(1.0f / 60.0f);
    // The loop also stops after 54000 frames, 15 minutes of game time at 60 frames a second, so a
    // stuck bot cannot hang the test.
    run.EndRecording();
    return recorder.Run();
}

ReplayPlayOptions FromTheDataFolder() {
    ReplayPlayOptions options;
    options.dataDir = VORTEX_DATA_DIR;
    return options;
}

// A service plays many runs at once, one engine per thread: no run may see another's game.
TEST(ReplayPlayer, RunsPlayedAtOnceOnSeveralThreadsEachComeOutAsClaimed) {
    std::vector<ReplayRun> runs;
    for (int level : {1, 2, 8, 80}) runs.push_back(RecordBotRun(level, 5));
    for (int round = 0; round < 2; ++round) {
        // Sized before the threads start, so no slot moves; each thread writes only its own slot,
        // and the strings are read after the joins.
        std::vector<std::string> mismatches(runs.size());
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            threads.emplace_back([&, i] {
                const ReplayOutcome outcome = PlayReplay(runs[i], FromTheDataFolder());
                mismatches[i] = outcome.error.empty() ? DescribeMismatch(runs[i], outcome) : outcome.error;
            });
        }
        for (std::thread& t : threads) t.join();
        for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(mismatches[i], "") << "level " << runs[i].level;
    }
}

TEST(ReplayPlayer, RefusesARunOfAnotherLevelFileOrOverTheFrameLimitUnplayed) {
    const ReplayRun run = RecordBotRun(1, 3);
    ASSERT_EQ(run.result, RunResult::Won);

    ReplayRun otherFile = run;
    otherFile.levelHash = Sha256Hex("another level file");
    EXPECT_NE(PlayReplay(otherFile, FromTheDataFolder()).error.find("another version of level 1"), std::string::npos);

    ReplayPlayOptions limited = FromTheDataFolder();
    // One frame fewer than the run needs, the tightest limit that must still refuse it.
    limited.maxFrames = run.frames - 1;
    const ReplayOutcome overLimit = PlayReplay(run, limited);
    EXPECT_NE(overLimit.error.find("over the limit"), std::string::npos);
    EXPECT_EQ(overLimit.frames, 0);

    // The same inputs from another seed play another game.
    ReplayRun otherSeed = run;
    otherSeed.seed = 4;
    const ReplayOutcome reseeded = PlayReplay(otherSeed, FromTheDataFolder());
    EXPECT_EQ(reseeded.error, "");
    EXPECT_NE(DescribeMismatch(otherSeed, reseeded), "");
}

}  // namespace
}  // namespace vortex
