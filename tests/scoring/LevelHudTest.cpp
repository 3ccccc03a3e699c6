// The level HUD and its reward effects in a real level scene: the progress bar's counting and the
// dramatic-music request, the flying stars and the HUD stars they fill, the praise text of chain
// steps, the pop effects and the remembered pop spot, and the level number.
#include "support/LevelHarness.h"

#include "level/GameManager.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIText.h"
#include "scoring/AddCompletedStarsToHUD.h"
#include "scoring/ChainTextManager.h"
#include "scoring/LevelProgressHUD.h"
#include "scoring/SpawnAndMoveStar.h"
#include "scoring/SpawnPop.h"
#include "wiring/AudioStatus.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex {
namespace {

using test::kBlack;
using test::kRed;
using test::LevelHarness;
using test::Require;

// A level of 30 balls whose spawner never starts, so only the test's own pops and balls count.
class HudScene {
public:
    // Two frames first: the score's star thresholds are 0 until its second frame, and a pop before
    // then would launch every star.
    // The shipped texts are loaded, as the scene catalogue does in the game.
    HudScene() : level(LevelHarness::ReadFixture("scoring/hud.json")) {
        level.engine.localisation.LoadFrom(std::string(VORTEX_DATA_DIR) + "/i18n");
        level.Frames(2);
    }

    // Finds an object by name whether or not it is active. ASSERT cannot be used in a function
    // returning a reference, so a miss is recorded as a failure and the scene's first object is
    // returned to keep the reference valid; later failures in that test may only follow from this
    // one.
    GameObject& Object(std::string_view name) {
        if (GameObject* found = level.scene().FindIncludingInactive(name)) return *found;
        ADD_FAILURE() << "no object " << name;
        return *level.scene().Objects().front();
    }
    LevelProgressHUD& Progress() { return Require<LevelProgressHUD>(Object("LevelProgressHUD")); }
    float Bar() { return Require<UIProgressBar>(Object("LevelProgressHUD")).Value(); }
    UIText& PraiseText() { return Require<UIText>(Object("ChainText")); }
    std::string StarPicture(int k) { return Require<UIImage>(Object("HudStar" + std::to_string(k))).picture; }

    /// Reports a pop of the ball as the chain does, without taking it off the track.
    void Pop(GameObject& ball, bool chainBall = true) {
        // The payload has to be stored before the emit, since Emit itself takes only the event
        // name. Its entries are the position, the ball's component and the chain-ball flag, in
        // that order; a test below reads the position back at index 0.
        level.engine.events.SetDataGroup(EventName::SpawnPopParticles,
                                         {ball.transform().Position(),
                                          static_cast<Component*>(ball.GetComponent<BallMovement>()), chainBall});
        level.engine.events.Emit(EventName::SpawnPopParticles);
    }
    void Pops(GameObject& ball, int count) {
        for (int i = 0; i < count; ++i) Pop(ball);
    }
    void Emit(std::string_view event) { level.engine.events.Emit(event); }
    void ChainStep(int n) {
        level.engine.events.SetValue(EventName::ChainTriggered, n);
        level.engine.events.Emit(EventName::ChainTriggered);
    }
    /// Active effects in "SFX" made from the named template.
    std::vector<GameObject*> Effects(std::string_view name) {
        std::vector<GameObject*> found;
        for (const auto& object : level.scene().Objects()) {
            if (object->Name() == name && object->ActiveInHierarchy()) found.push_back(object.get());
        }
        return found;
    }

    LevelHarness level;
};

// --- progress bar ---

TEST(ProgressHudTest, CountsShotsBlackBallsAndBallsAtTheHoleAndMovesOnEveryThirdPop) {
    struct Case {
        const char* what;
        int blackBalls;
        int ballsAtHole;
        int pops;
        float bar;
    };
    // On every third pop the bar becomes pops x 100 / balls left to destroy, cut to a whole
    // number. Black balls and balls at the hole lower the divisor: 30 - 5 = 25 gives 300 / 25 =
    // 12, and 30 - 2 = 28 gives 600 / 28 = 21.4, shown as 21. With 30 black balls the divisor
    // would be 0, so the bar keeps its 0.
    const Case cases[] = {
        {"the first two pops leave the bar empty", 0, 0, 2, 0.0f},
        {"30 balls, 3 pops", 0, 0, 3, 10.0f},
        {"pops 4 and 5 do not move it", 0, 0, 5, 10.0f},
        {"five black balls hit: 3 of 25", 5, 0, 3, 12.0f},
        {"two balls at the hole: 6 of 28", 0, 2, 6, 21.0f},
        {"nothing left to destroy: no recompute", 30, 0, 3, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene per case, because pops and removed balls add up for as long as a scene
        // lives.
        HudScene hud;
        for (int i = 0; i < c.ballsAtHole; ++i) hud.level.PlaceBall(1, kRed, 40.0f);
        hud.level.Frames(2);
        // The balls at the hole must have been reported before the pops start, or the recompute
        // would still divide by 30.
        ASSERT_EQ(hud.level.events.Count(EventName::KrajStaze), c.ballsAtHole);
        for (int i = 0; i < c.blackBalls; ++i) hud.Emit(EventName::BlackBall);
        GameObject& ball = hud.level.PlaceBall(1, kRed, 10.0f);
        hud.Pops(ball, c.pops);
        EXPECT_EQ(hud.Progress().levelProgressPercentage, static_cast<int>(c.bar));
        EXPECT_FLOAT_EQ(hud.Bar(), c.bar);
    }
}

TEST(ProgressHudTest, AShotThatJoinsTheChainIsOneMoreBallToDestroy) {
    HudScene hud;
    BallManager& track = hud.level.Track(1);
    const auto reds = hud.level.PlaceRun(1, {kRed, kRed}, 10.0f);
    track.PodesavanjePozicijaIBrzina();
    hud.level.Frames(1);
    // The shot touches down 0.5 units from the second red (0.3 along x and 0.4 along z), making a
    // run of three with the two placed balls.
    hud.level.Hit(*reds[1], kRed, reds[1]->transform().Position() + Vector3{0.3f, 0.0f, 0.4f});
    ASSERT_TRUE(hud.level.RunUntil(EventName::SpawnPopParticles, 3, 2.0));

    EXPECT_EQ(hud.Progress().totalBallsToDestroy, 31);
    EXPECT_FLOAT_EQ(hud.Bar(), 9.0f);  // 3 x 100 / 31
}

TEST(ProgressHudTest, DramaticMusicOnceAbove80PercentAndNeverAgainWhileTheGameRuns) {
    AudioStatus::Reset();  // a fresh run of the game
    {
        // The inner block destroys the first scene before the second is built, while the static
        // AudioStatus lives on; that is what the second half relies on.
        HudScene hud;
        GameObject& ball = hud.level.PlaceBall(1, kRed, 10.0f);
        // 24 pops of 30 give exactly 80, the 27th gives 90 and the 30th 100, so the limit is
        // crossed between two recomputes and the last one shows that the request is not repeated.
        hud.Pops(ball, 24);
        EXPECT_FLOAT_EQ(hud.Bar(), 80.0f);
        EXPECT_EQ(hud.level.events.Count(EventName::StartDramaticMusic), 0) << "80 is not past 80";
        hud.Pops(ball, 3);
        EXPECT_FLOAT_EQ(hud.Bar(), 90.0f);
        EXPECT_EQ(hud.level.events.Count(EventName::StartDramaticMusic), 1);
        hud.Pops(ball, 3);
        EXPECT_FLOAT_EQ(hud.Bar(), 100.0f);
        EXPECT_EQ(hud.level.events.Count(EventName::StartDramaticMusic), 1);
        EXPECT_TRUE(AudioStatus::dramaticMusicOn);
    }
    HudScene nextLevel;
    GameObject& ball = nextLevel.level.PlaceBall(1, kRed, 10.0f);
    nextLevel.Pops(ball, 27);
    EXPECT_FLOAT_EQ(nextLevel.Bar(), 90.0f);
    // The bar passes 80 again in a new engine, but the flag set by the first scene holds the
    // request back.
    EXPECT_EQ(nextLevel.level.events.Count(EventName::StartDramaticMusic), 0);
    // Clears the static flag so that tests run later in this process do not start with the music
    // already on.
    AudioStatus::Reset();
}

TEST(ProgressHudTest, TheWinFillsTheBarAndLaterPopsNeverMoveItBack) {
    HudScene hud;
    GameObject& ball = hud.level.PlaceBall(1, kRed, 10.0f);
    hud.Pops(ball, 3);
    hud.Emit(EventName::LevelWon);
    EXPECT_FLOAT_EQ(hud.Bar(), 100.0f);
    // Six pops of 30 would put the bar at 20, so staying at 100 shows that the third-pop recompute
    // no longer reaches it after a win.
    hud.Pops(ball, 3);
    EXPECT_FLOAT_EQ(hud.Bar(), 100.0f);
}

// --- flying stars and HUD stars ---

TEST(StarHudTest, TwoThresholdsAtOnceLaunchTwoStarsThatLandOnRealTimeAndFillStarsInOrder) {
    HudScene hud;
    Engine& engine = hud.level.engine;
    GameObject& ball = hud.level.PlaceBall(1, kRed, 10.0f);
    // The pop comes first because the stars take off from the last popped ball's place on the
    // screen.
    hud.Pop(ball);
    hud.Emit(EventName::FirstStar);
    hud.Emit(EventName::SecondStar);

    auto& first = Require<SpawnAndMoveStar>(hud.Object("StarFlight1"));
    auto& second = Require<SpawnAndMoveStar>(hud.Object("StarFlight2"));
    ASSERT_NE(first.spawnedStar, nullptr);
    ASSERT_NE(second.spawnedStar, nullptr);
    EXPECT_NE(first.spawnedStar, second.spawnedStar);
    const Vector2 popOnScreen = engine.camera.WorldToScreen(ball.transform().Position());
    EXPECT_EQ(first.spawnedStar->Position(), (Vector3{popOnScreen.x, popOnScreen.y, 0.0f}));
    EXPECT_EQ(hud.Effects("FlyingStar").size(), 2u);

    // The game is paused: the stars fly on regardless.
    GameManager::instance->UpdateGameState(GameState::Paused);
    // The flight ends between 1.9 and 2.05 seconds of real time: nothing has landed at the first
    // check, both stars have at the second.
    hud.level.Seconds(1.9);
    EXPECT_EQ(hud.level.events.Count(EventName::StarAcquired), 0);
    EXPECT_EQ(hud.StarPicture(1), "StarEmpty");
    hud.level.Seconds(0.15);

    EXPECT_EQ(hud.level.events.Count(EventName::StarAcquired), 2);
    // The star's transform can still be read after landing, although the star is no longer among
    // the active effects.
    EXPECT_EQ(first.spawnedStar->Position(), hud.Object("HudStar1").transform().Position());
    EXPECT_EQ(second.spawnedStar->Position(), hud.Object("HudStar2").transform().Position());
    EXPECT_TRUE(hud.Effects("FlyingStar").empty());
    EXPECT_EQ(hud.StarPicture(1), "StarFull");
    EXPECT_EQ(hud.StarPicture(2), "StarFull");
    EXPECT_EQ(hud.StarPicture(3), "StarEmpty");
}

TEST(StarHudTest, StarsFillInLandingOrderAndAFourthLandingChangesNothing) {
    HudScene hud;
    auto& stars = Require<AddCompletedStarsToHUD>(hud.Object("HudStars"));
    for (int k = 1; k <= 4; ++k) hud.Emit(EventName::StarAcquired);
    // The counter goes on to 4 although there are three pictures, so it cannot serve as a picture
    // index without a bounds check.
    EXPECT_EQ(stars.currentStar, 4);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(hud.StarPicture(k), "StarFull") << k;
}

// --- praise text ---

TEST(ChainTextHudTest, EachChainStepShowsItsPraiseAndStepsBelowTwoLeaveTheText) {
    struct Case {
        int step;
        std::string shown;
    };
    // The text is set to "before" ahead of each step, so step 1 proves that it was left alone
    // rather than written again. Step 5 shares the text of step 4.
    const Case cases[] = {{2, "Chain!"}, {3, "Great chain!"}, {4, "Amazing chain!"}, {5, "Amazing chain!"},
                          {1, "before"}};
    HudScene hud;
    for (const Case& c : cases) {
        hud.PraiseText().SetText("before");
        hud.ChainStep(c.step);
        EXPECT_EQ(hud.PraiseText().Text(), c.shown) << "step " << c.step;
    }
}

TEST(ChainTextHudTest, AnEarlierStepsWaitClearsALaterStepsTextAndTheTutorialClearsAtOnce) {
    HudScene hud;
    const float stay = Require<ChainTextManager>(hud.Object("ChainTextManager")).deleteTextAfterThisSeconds;
    // The wait must outlast the one second between the steps, or the first text would be gone
    // before the second step.
    ASSERT_GT(stay, 1.0f);
    hud.ChainStep(2);
    hud.level.Seconds(1.0);
    hud.ChainStep(3);
    EXPECT_EQ(hud.PraiseText().Text(), "Great chain!");
    // Brings the clock to stay + 0.05 after step 2 but only stay - 0.95 after step 3, so the
    // clearing can come from the first wait alone.
    hud.level.Seconds(stay - 1.0 + 0.05);
    EXPECT_EQ(hud.PraiseText().Text(), "") << "the first step's wait ends first";

    hud.ChainStep(4);
    // No time runs between the step and the event, so a pending wait cannot be what clears the
    // text.
    hud.Emit(EventName::TutorialComplete);
    EXPECT_EQ(hud.PraiseText().Text(), "");
}

TEST(ChainTextHudTest, ThePraiseIsInTheCurrentLanguage) {
    HudScene hud;
    ASSERT_TRUE(hud.level.engine.localisation.SetCurrentLanguage("German"));
    hud.ChainStep(3);
    EXPECT_EQ(hud.PraiseText().Text(), "Tolle Kette!");
}

TEST(ChainTextHudTest, ThePreLevelOfferHidesTheTextAndShowsItAgain) {
    HudScene hud;
    hud.Emit(EventName::ActivatedPreGameAdScreen);
    EXPECT_FALSE(hud.Object("ChainText").ActiveSelf());
    hud.ChainStep(2);  // still counted while hidden
    hud.Emit(EventName::DeactivatedPreGameAdScreen);
    EXPECT_TRUE(hud.Object("ChainText").ActiveSelf());
    EXPECT_EQ(hud.PraiseText().Text(), "Chain!");
}

// --- pop effects ---

TEST(PopHudTest, EveryPoppedBallPlaysItsColoursEffectWhereItPoppedAndTheLastSpotIsKept) {
    HudScene hud;
    ASSERT_NE(SpawnPop::instance, nullptr);
    EXPECT_EQ(&SpawnPop::instance->gameObject(), &hud.Object("SpecialEffects"));
    EXPECT_TRUE(SpawnPop::instance->GetLocationToSpawnAt().IsExactly({1.0f, 0.0f, 0.0f}));

    BallManager& track = hud.level.Track(1);
    const auto reds = hud.level.PlaceRun(1, {kRed, kRed}, 10.0f);
    track.PodesavanjePozicijaIBrzina();
    hud.level.Frames(1);
    hud.level.Hit(*reds[1], kRed, reds[1]->transform().Position() + Vector3{0.3f, 0.0f, 0.4f});
    ASSERT_TRUE(hud.level.RunUntil(EventName::SpawnPopParticles, 3, 2.0));

    const auto pops = hud.level.events.Of(EventName::SpawnPopParticles);
    std::vector<Vector3> popped;
    for (const auto* pop : pops) popped.push_back(std::get<Vector3>(pop->payload.DataGroup().at(0)));
    // Effects are named after the ball's material. Positions are looked up among all the pops, so
    // the test does not depend on the order in which the scene lists the effects.
    const auto effects = hud.Effects("PopParticlesRedMaterial");
    ASSERT_EQ(effects.size(), 3u);
    for (std::size_t i = 0; i < effects.size(); ++i) {
        EXPECT_EQ(Require<Renderer>(*effects[i]).material, hud.level.scene().FindMaterial("RedMaterial"));
        EXPECT_NE(std::find(popped.begin(), popped.end(), effects[i]->transform().Position()), popped.end());
    }
    EXPECT_EQ(SpawnPop::instance->locationToSpawnAt, popped.back());
}

TEST(PopHudTest, AColourWithoutAnEffectPlaysNothingButStillMovesThePopSpot) {
    HudScene hud;
    GameObject& black = hud.level.PlaceBall(1, kBlack, 12.0f);
    // Counting the whole pool catches an effect of whatever name, where Effects would need to know
    // it.
    const int outBefore = hud.level.engine.pools.Find("SFX")->CountSpawned();
    hud.Pop(black);
    EXPECT_EQ(hud.level.engine.pools.Find("SFX")->CountSpawned(), outBefore);
    EXPECT_EQ(SpawnPop::instance->locationToSpawnAt, black.transform().Position());
}

// --- level number ---

TEST(LevelNameHudTest, ShowsTheLevelNumber) {
    HudScene hud;
    EXPECT_EQ(Require<UIText>(hud.Object("LevelNameHUD")).Text(), "14");
}

TEST(LevelNameHudTest, LendsTheLevelNumberToTranslatedTexts) {
    HudScene hud;
    // The number is read from the scene, and the second translation shows that it is still
    // supplied after a change of language.
    const std::string number = std::to_string(hud.level.scene().BuildIndex());
    EXPECT_EQ(hud.level.engine.localisation.Translate("levelLabel"), "Level " + number);
    ASSERT_TRUE(hud.level.engine.localisation.SetCurrentLanguage("French"));
    EXPECT_EQ(hud.level.engine.localisation.Translate("levelLabel"), "Niveau " + number);
}

}  // namespace
}  // namespace vortex
