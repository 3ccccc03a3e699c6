/*
 * Checks recording a level run, replaying it and keeping it on disk. One test lets a bot win a
 * level in an engine that has already been through the menus, reads the kept run back from the
 * archive and plays it in a fresh engine; the event lines of both, each a frame count and a name,
 * must be identical. The other gives hand-made runs to the archive in a fixed order and checks
 * after each step which win is kept for level 3.
 */
#include "replay/LevelRunRecorder.h"
#include "replay/ReplayPlayer.h"
#include "replay/StartValues.h"

#include "Bot.h"

#include "platform/core/Scene.h"
#include "platform/save/MemorySaveFile.h"
#include "scenes/SceneCatalog.h"
#include "wiring/AudioStatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace vortex {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// The process id keeps test processes running side by side out of each other's folders. Leftovers
// under the same name are removed first, because the archive checks count on starting with no kept
// runs.
std::string FreshFolder(const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() / ("vortex-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path.string();
}

// The frame number comes first so that std::stoll can read it back from the line; it stops at the
// space.
std::string EventLine(const Engine& engine, std::string_view name) {
    return std::to_string(engine.time.SceneFrameCount()) + " " + std::string(name);
}

// GIVEN a player with boosters and gems who spends a while in the menus, WHEN the bot wins a level
// in that engine, THEN the kept run holds the save values the level started from, and replayed in
// a fresh engine it emits the same events in the same frames and ends with the claimed score.
TEST(LevelRunRecorder, AWinPlayedAfterTheMenusReplaysTheSameInAFreshEngine) {
    const int level = 1;
    // The audio switches outlive engines; earlier tests in this process may have set them.
    AudioStatus::Reset();
    const std::string saveDir = FreshFolder("runs");
    SceneCatalog catalog{LevelLocator(VORTEX_DATA_DIR)};
    Engine game(77);
    game.Save().SaveInt("BombAmountText", 5);
    game.Save().SaveInt("gems", 300);
    game.Save().SaveInt("highScore1", 100);
    // The lambda holds the catalog by reference, so the catalog is declared before the engine and
    // outlives it.
    game.scenes.SetSceneExists([&](int index) { return catalog.SceneExists(index); });
    LevelRunRecorder runs(game, catalog, saveDir);
    runs.Install();
    std::vector<std::string> played;
    game.events.SetEmitObserver([&](std::string_view name, const Payload*) {
        if (game.scenes.ActiveBuildIndex() == level) played.push_back(EventLine(game, name));
    });

    ASSERT_TRUE(game.scenes.LoadNow(0));
    // These 90 frames are 1.5 s of menu that the fresh engine never runs, so the replay can match
    // only if the run does not depend on them.
    for (int i = 0; i < 90; ++i) game.RunFrame(kStep);
    game.scenes.LoadScene(level);
    game.RunFrame(kStep);
    ASSERT_EQ(game.scenes.ActiveBuildIndex(), level);
    sim::Bot bot(game);
    game.SetInputSource([&] { bot.Feed(); });
    // Gives up after 54000 frames, 15 minutes of game time, so a bot that never finishes fails the
    // assertion below instead of hanging the test.
    for (int i = 0; i < 60 * 900 && !runs.recorder().HasRun(); ++i) game.RunFrame(kStep);

    ASSERT_TRUE(runs.recorder().HasRun());
    const ReplayRun& run = runs.recorder().Run();
    ASSERT_EQ(run.result, RunResult::Won);
    EXPECT_GT(run.score, 0);
    const std::vector<StartValue> expectedStart = {{"BombAmountText", 5}, {"gems", 300}, {"highScore1", 100}};
    EXPECT_EQ(run.start, expectedStart);
    ASSERT_TRUE(runs.archive().has_value());
    const ReplayReadResult kept = runs.archive()->LoadBestRun(level);
    ASSERT_TRUE(kept.Ok()) << kept.error;
    EXPECT_EQ(*kept.run, run);

    // The game ran one frame past the end before the run closed.
    std::erase_if(played, [&](const std::string& line) { return std::stoll(line) > run.frames; });
    std::vector<std::string> replayed;
    ReplayPlayOptions options;
    options.dataDir = VORTEX_DATA_DIR;
    options.onEvent = [&](const Engine& engine, std::string_view name, const Payload*) { replayed.push_back(EventLine(engine, name)); };
    // Stays -1 if onEnd is never called, which then fails the check for 300.
    int replayGems = -1;
    options.onEnd = [&](const Engine& engine, const ReplayOutcome&) { replayGems = engine.Save().LoadInt("gems"); };
    const ReplayOutcome outcome = PlayReplay(*kept.run, options);
    EXPECT_EQ(replayGems, 300);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(DescribeMismatch(run, outcome), "");
    EXPECT_EQ(replayed, played);
    // Names the first differing event, which is hard to find in two long printed lists. When one
    // list is merely the start of the other, no index differs and only the size check tells.
    for (std::size_t i = 0; i < std::min(replayed.size(), played.size()); ++i) {
        if (replayed[i] != played[i]) {
            ADD_FAILURE() << "first difference at " << i << ": replayed " << replayed[i] << ", played " << played[i];
            break;
        }
    }
    EXPECT_EQ(replayed.size(), played.size());
}

ReplayRun WonRun(int level, int score) {
    ReplayRun run;
    run.build = "1.0.0";
    run.level = level;
    run.levelHash = std::string(64, '0');
    run.result = RunResult::Won;
    run.score = score;
    run.frames = 10;
    return run;
}

TEST(RunArchive, KeepsTheLastWinAndEachLevelsBestWin) {
    const std::string saveDir = FreshFolder("archive");
    RunArchive archive(saveDir);
    struct Step {
        ReplayRun run;
        bool best;
        // The score kept for level 3 after the step, also when the step's run belongs to another
        // level.
        int keptScore;
    };
    // A loss with a score above every win, so only its result can keep it out.
    ReplayRun lost = WonRun(3, 9000);
    lost.result = RunResult::Lost;
    // An equal score does not replace the kept run: the second 500 is not a new best, while 600
    // is. The win on level 12 is a best with only 50 points because levels are compared
    // separately.
    const std::vector<Step> steps = {
        {WonRun(3, 500), true, 500},  {WonRun(3, 400), false, 500}, {WonRun(3, 500), false, 500},
        {WonRun(3, 600), true, 600},  {lost, false, 600},           {WonRun(12, 50), true, 600},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const RunArchive::KeepResult kept = archive.Keep(steps[i].run);
        EXPECT_EQ(kept.error, "") << i;
        EXPECT_EQ(kept.best, steps[i].best) << i;
        const ReplayReadResult best = archive.LoadBestRun(3);
        ASSERT_TRUE(best.Ok()) << best.error;
        EXPECT_EQ(best.run->score, steps[i].keptScore) << i;
    }
    EXPECT_EQ(archive.BestRunPath(3), saveDir + "/replays/level-03.replay");
    EXPECT_TRUE(archive.HasBestRun(12));
    EXPECT_FALSE(archive.HasBestRun(4));
    std::string error;
    const std::optional<std::string> last = archive.LastWonRunBytes(error);
    ASSERT_TRUE(last.has_value()) << error;
    EXPECT_EQ(*last, WriteReplay(WonRun(12, 50)));

    // A kept file that no longer reads is replaced by the next win, whatever its score.
    std::ofstream(archive.BestRunPath(3)) << "vortex-replay 1\nbuild";
    // The stream above is a temporary and closes at the end of its statement, so the cut-off file
    // is on disk before Keep runs. The 10 points then win although 600 was kept before.
    EXPECT_TRUE(archive.Keep(WonRun(3, 10)).best);
    EXPECT_EQ(archive.LoadBestRun(3).run->score, 10);
}

}  // namespace
}  // namespace vortex
