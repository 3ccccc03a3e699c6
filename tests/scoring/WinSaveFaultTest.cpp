// A won level's saves under a power cut or a kill at every sync: the best score, the total and the
// rating land together, so the total is always the sum of the level bests; and a total left short
// (by a save an older build cut between its keys) is raised to that sum on the next start.
#include "support/LevelHarness.h"
#include "support/PowerCutVfs.h"

#include "level/GameManager.h"
#include "level/TimeKeeper.h"
#include "platform/save/SqliteSaveFile.h"
#include "scoring/ScoreManager.h"
#include "scoring/SpawnPop.h"
#include "chain/BallMovement.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vortex {
namespace {

namespace fs = std::filesystem;
using test::LevelHarness;
using test::PowerCutVfs;

class WinSaveFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vortex-winfault-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = fs::canonical(pattern);
        fs::create_directories(root / "live");
        level.engine.log.SetSink({});
    }
    void TearDown() override { fs::remove_all(root); }

    void UseSaveIn(const fs::path& folder) {
        SaveFileOpenResult opened = SqliteSaveFile::Open(folder / "save.db", level.engine.log);
        ASSERT_TRUE(opened.Ok()) << opened.error;
        level.engine.SetSaveFile(std::move(opened.file));
    }
    void Load(int buildIndex) {
        std::string error;
        ASSERT_TRUE(level.engine.scenes.LoadNow(buildIndex, &error)) << error;
        level.scene().RunStarts();
        level.Frames(1);
    }
    /// Loads the level, pops that many chain balls and wins it.
    void PlayAndWin(int buildIndex, int pops) {
        Load(buildIndex);
        GameObject& ball = level.PlaceBall(1, test::kRed, 10.0f);
        EventBus& events = level.engine.events;
        for (int i = 0; i < pops; ++i) {
            events.SetDataGroup(EventName::SpawnPopParticles,
                                {ball.transform().Position(), static_cast<Component*>(ball.GetComponent<BallMovement>()), true});
            events.Emit(EventName::SpawnPopParticles);
        }
        TimeKeeper::instance->timeSpentOnLevelInSeconds = ScoreManager::instance->expectedSecondsToCompleteThisLevel;
        // The track reports its chain cleared, as its remover does: the win follows.
        events.SetDataGroup(EventName::PobedaNaOvomMenadzeru, {1, 0.0f});
        events.Emit(EventName::PobedaNaOvomMenadzeru);
        ASSERT_EQ(GameManager::instance->gameState, GameState::Victory);
    }
    static int SumOfBests(const SaveFile& save) {
        return save.LoadInt("highScore1") + save.LoadInt("highScore2");
    }

    PowerCutVfs vfs;  // first in, last out: the level's save file closes before it goes
    LevelHarness level{LevelHarness::ReadFixture("scoring/score.json")};
    fs::path root;
};

TEST_F(WinSaveFaultTest, ACutAtEverySyncOfAWinLeavesTheTotalEqualToTheSumOfTheBests) {
    UseSaveIn(root / "live");
    PlayAndWin(1, 3);
    const int totalBefore = level.engine.Save().LoadInt("totalScore");
    ASSERT_EQ(totalBefore, SumOfBests(level.engine.Save()));

    vfs.StartRecording((root / "live").string());
    PlayAndWin(2, 4);  // level 2 won first: the progress, its best, the total and its rating change
    vfs.Confirm();
    vfs.StopRecording();
    const int totalAfter = level.engine.Save().LoadInt("totalScore");
    ASSERT_GT(totalAfter, totalBefore);
    ASSERT_FALSE(vfs.Moments().empty());
    RecordProperty("moments", static_cast<int>(vfs.Moments().size()));

    int restores = 0;
    for (const PowerCutVfs::Moment& m : vfs.Moments()) {
        for (const PowerCutVfs::Picture* picture : {&m.powerCut, &m.kill}) {
            const fs::path folder = root / ("cut" + std::to_string(++restores));
            PowerCutVfs::Restore(*picture, (root / "live").string(), folder.string());
            Log log;
            log.SetSink({});
            SaveFileOpenResult opened = SqliteSaveFile::Open(folder / "save.db", log);
            ASSERT_TRUE(opened.Ok()) << opened.error;
            const SaveFile& save = *opened.file;
            const int total = save.LoadInt("totalScore");
            EXPECT_TRUE(total == totalBefore || total == totalAfter) << "cut " << restores << ": total " << total;
            if (m.confirmed == 1) {
                EXPECT_EQ(total, totalAfter) << "cut " << restores << ": the won level's saves are durable";
            }
            EXPECT_EQ(total, SumOfBests(save)) << "cut " << restores << ": the win landed in part";
            EXPECT_EQ(save.LoadInt("savedLevel") == 2, total == totalAfter) << "cut " << restores << ": progress apart from the win";
            EXPECT_EQ(save.HasKey("starRating2"), total == totalAfter) << "cut " << restores;
        }
    }
}

TEST_F(WinSaveFaultTest, AShortTotalIsRaisedToTheSumOfTheBestsOnTheNextStart) {
    UseSaveIn(root / "live");
    SaveFile& save = level.engine.Save();
    // The shape a win cut between its saves by an older build leaves: the new best, the old total.
    save.SaveInt("highScore1", 1200);
    save.SaveInt("highScore2", 500);
    save.SaveInt("totalScore", 900);
    Load(1);
    EXPECT_EQ(save.LoadInt("totalScore"), 1700);

    // A total above the sum (nothing the game writes, but the player's) is left alone.
    save.SaveInt("totalScore", 5000);
    Load(1);
    EXPECT_EQ(save.LoadInt("totalScore"), 5000);
}

}  // namespace
}  // namespace vortex
