// The level's panel through its modes: pause and resume, the rewind offer of a first loss, defeat,
// victory, the rewind-once rule, the booster shop closing over any mode, and the store-review
// request of the victory screen. Everything is driven by presses and the game's own events.
#include "menus/PanelTestSupport.h"

#include "menus/PauseButtonX.h"
#include "platform/render/Animator.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "scoring/ScoreManager.h"
#include "wiring/AudioStatus.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace vortex {
namespace {

using test::PanelLevel;

// The parts of the panel and the level screen whose showing tells the mode; a text counts as shown
// only when it says something.
std::string Visible(PanelLevel& p) {
    // The names are joined in this order, so the expected strings below have to list their parts
    // in the same order.
    static constexpr std::string_view kParts[] = {
        "PausePanel",    "PausedMenu",     "WinOrLoseText",  "Fireworks",   "PauseScoreText", "RewindText",
        "HighScoreText", "WatchVideoAdds", "CurrencyUse",    "LevelWonButton", "RestartButton", "MainMenuButton",
        "SoundButton",   "MusicButton",    "PauseButtonX",   "PauseButton", "HelpButton"};
    std::string shown;
    for (std::string_view name : kParts) {
        GameObject& part = p.Object(name);
        const UIText* text = part.GetComponent<UIText>();
        // A label can be active with nothing written in it, and such a label is left out. Objects
        // without a text are judged by their activity alone.
        if (!part.ActiveInHierarchy() || (text && text->Text().empty())) continue;
        if (!shown.empty()) shown += ' ';
        shown += name;
    }
    return shown;
}

// The exact results of Visible for each mode. A part that is missing or one too many fails the
// comparison, so a part added to kParts may need adding here too.
const std::string kPlaying = "PauseButton HelpButton";
const std::string kPaused =
    "PausePanel PausedMenu RestartButton MainMenuButton SoundButton MusicButton PauseButtonX PauseButton HelpButton";
// The restart and main menu buttons are absent from the offer: the player first has to take or
// decline it, and the close button leads on to defeat.
const std::string kRewindOffer = "PausePanel RewindText WatchVideoAdds CurrencyUse PauseButtonX";
const std::string kDefeat = "PausePanel WinOrLoseText PauseScoreText RestartButton MainMenuButton";
const std::string kVictory = "PausePanel WinOrLoseText Fireworks PauseScoreText LevelWonButton RestartButton MainMenuButton";

// Expects a level that has just been lost. Marking the video as watched is what makes the next
// loss skip the offer.
void GrantRewind(PanelLevel& p) {
    // What the rewarded video does once it has been watched.
    p.manager().SetAleadyWatchedBool(true);
    p.game().UpdateGameState(GameState::Running);
    p.manager().ClosePanelAddRewindActivated();
}

TEST(PausedGamePanelManager, PausesAndResumesThroughTheCloseButtonTheResumeButtonAndThePauseButton) {
    PanelLevel p;
    EXPECT_EQ(Visible(p), kPlaying);

    // Press runs two frames, one for the finger going down and one for it coming up, so the button
    // has already acted when the state is read.
    p.Press("PauseButton");
    EXPECT_EQ(p.State(), GameState::Paused);
    EXPECT_EQ(Visible(p), kPaused);
    EXPECT_EQ(p.TextOf("PausedTitle"), p.Term("paused"));

    p.Press("PauseButtonX");
    EXPECT_EQ(p.State(), GameState::Running);
    EXPECT_EQ(Visible(p), kPlaying);

    p.Press("PauseButton");
    EXPECT_EQ(p.State(), GameState::Paused);
    p.Press("ResumeButton");
    EXPECT_EQ(p.State(), GameState::Running);
    EXPECT_EQ(Visible(p), kPlaying);

    // The back key of a running level pauses too.
    p.engine().input.PressBack();
    p.level.Frames(1);
    EXPECT_EQ(Visible(p), kPaused);
    // Counted over the whole test: closing a plain pause must never be taken for declining a
    // rewind, though the same button does both.
    EXPECT_EQ(p.level.events.Count(EventName::SkippedRewind), 0);
}

TEST(PausedGamePanelManager, AFirstLossOffersTheRewindAndTheCloseButtonDeclinesItIntoDefeat) {
    PanelLevel p;
    p.Lose();
    EXPECT_EQ(p.level.events.Count(EventName::LevelLost), 1);
    // The state was set to Lost, but opening the offer pauses the game, so Paused is what can be
    // read a frame later.
    EXPECT_EQ(p.State(), GameState::Paused);
    EXPECT_EQ(Visible(p), kRewindOffer);
    EXPECT_EQ(p.TextOf("RewindText"), p.Term("rewind"));
    // Paying with gems the player does not have leaves the offer standing.
    p.Press("CurrencyUse");
    EXPECT_EQ(p.level.events.Count(EventName::NoGemsLeft), 1);
    EXPECT_EQ(Visible(p), kRewindOffer);

    // Compared with a count taken just before the press, so that earlier pause events do not
    // matter. Declining must not also send a pause request.
    const int pausesBefore = p.level.events.Count(EventName::PauseButton);
    p.Press("PauseButtonX");
    EXPECT_EQ(p.level.events.Count(EventName::SkippedRewind), 1);
    EXPECT_EQ(p.level.events.Count(EventName::PauseButton), pausesBefore);
    EXPECT_EQ(Visible(p), kDefeat);
    EXPECT_EQ(p.TextOf("WinOrLoseText"), p.Term("lost1"));
    EXPECT_EQ(p.State(), GameState::Paused);
    // This event is kept for a loss after a used rewind, and here the rewind was declined.
    EXPECT_EQ(p.level.events.Count(EventName::LostLevelWithRewind), 0);
}

TEST(PausedGamePanelManager, ALossAfterAGrantedRewindGoesStraightToDefeat) {
    PanelLevel p;
    p.Lose();
    GrantRewind(p);
    EXPECT_EQ(Visible(p), kPlaying);
    // After the grant neither the panel nor its close button may still treat the level as over.
    // The pause that follows checks the effect: it shows the plain menu, and closing it resumes
    // the game.
    EXPECT_FALSE(p.manager().levelIsDone);
    EXPECT_FALSE(p.manager().pauseButtonX->gameIsLost);

    // Back to a plain pause menu: its close button resumes again.
    p.Press("PauseButton");
    EXPECT_EQ(Visible(p), kPaused);
    p.Press("PauseButtonX");
    EXPECT_EQ(p.State(), GameState::Running);
    EXPECT_EQ(p.level.events.Count(EventName::SkippedRewind), 0);

    // Drops the events of the first loss, so the list below holds those of the second one, in the
    // order they were sent.
    p.level.events.Clear();
    p.Lose();
    EXPECT_EQ(p.level.events.Names({EventName::LevelLost, EventName::LostLevelWithRewind}),
              (std::vector<std::string>{"LevelLost", "LostLevelWithRewind"}));
    EXPECT_EQ(Visible(p), kDefeat);
    EXPECT_EQ(p.TextOf("WinOrLoseText"), p.Term("lost1"));
}

TEST(PausedGamePanelManager, EndOfLevelModesIgnorePauseRequestsAndBoostersBackHidesEveryMode) {
    // Each mode pairs the steps that enter it with the parts it shows. The expected string is held
    // by reference, which works because the constants live as long as the program.
    struct Mode {
        const char* name;
        std::function<void(PanelLevel&)> enter;
        const std::string& shown;
    };
    const Mode modes[] = {
        {"paused", [](PanelLevel& p) { p.Press("PauseButton"); }, kPaused},
        {"rewind offer", [](PanelLevel& p) { p.Lose(); }, kRewindOffer},
        {"defeat",
         [](PanelLevel& p) {
             p.Lose();
             p.Press("PauseButtonX");
         },
         kDefeat},
        {"victory", [](PanelLevel& p) { p.Emit(EventName::ShowVictoryScreen); }, kVictory},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        PanelLevel p;
        mode.enter(p);
        ASSERT_EQ(Visible(p), mode.shown);
        // Asked of the manager instead of being listed per mode. It is also compared after the
        // shop closes, since hiding the panel must not change whether the level is over.
        const bool endOfLevel = p.manager().levelIsDone;

        if (endOfLevel) {
            p.Emit(EventName::PauseButton);
            EXPECT_EQ(Visible(p), mode.shown);
            EXPECT_EQ(p.State(), GameState::Paused);
        }

        // The booster shop closes over the panel and lets the game run.
        p.Emit(EventName::BoostersBack);
        p.game().UpdateGameState(GameState::Running);
        EXPECT_FALSE(p.Shown("PausePanel"));
        EXPECT_EQ(p.manager().levelIsDone, endOfLevel);

        // A pause now pauses again and brings the panel back in the mode it had.
        p.Emit(EventName::PauseButton);
        EXPECT_EQ(p.State(), GameState::Paused);
        EXPECT_EQ(Visible(p), mode.shown);
    }
}

TEST(PausedGamePanelManager, AWonLevelShowsTheScoreTheFireworksAndGoesOnToTheNextLevel) {
    PanelLevel p;
    // The data of an event is set before the event is sent, so that it is in place when the
    // listeners run.
    p.engine().events.SetDataGroup(EventName::PobedaNaOvomMenadzeru, {1, 0.0f});
    p.Emit(EventName::PobedaNaOvomMenadzeru);
    p.engine().events.SetDataGroup(EventName::VictoryMarkerFinished, {1});
    p.Emit(EventName::VictoryMarkerFinished);

    // HighScoreText is here but not in kVictory: the other tests send ShowVictoryScreen directly,
    // while this one goes through the whole win, which gives the label something to say.
    EXPECT_EQ(Visible(p), "PausePanel WinOrLoseText Fireworks PauseScoreText HighScoreText LevelWonButton "
                          "RestartButton MainMenuButton");
    EXPECT_EQ(p.State(), GameState::Paused);
    EXPECT_EQ(p.TextOf("WinOrLoseText"), p.Term("won1"));
    EXPECT_EQ(test::Require<Animator>(p.Object("Fireworks")).Current(), "Fireworks");

    // The ring spins on real time while the game stands still: a quarter turn a second.
    p.level.Seconds(1.0);
    // At 90 degrees a second, the 2 degrees allowed are about 0.02 s of turning.
    EXPECT_NEAR(p.Object("FireRing").transform().LocalEulerAngles().z, 90.0f, 2.0f);
    // Once the win's bonuses are counted on, the panel shows the final score.
    p.level.Seconds(4.0);
    EXPECT_EQ(p.TextOf("PauseScoreText"), std::to_string(ScoreManager::instance->currentScore));
    // Without this, a panel showing 0 for a score of 0 would pass the comparison above.
    EXPECT_GT(ScoreManager::instance->currentScore, 0);

    p.Press("LevelWonButton");
    EXPECT_EQ(p.level.events.Count(EventName::NextLevelActivated), 1);
    // The test level has index 12, as the restart test shows, so the next one is 13.
    EXPECT_EQ(p.scene().BuildIndex(), 13);
    p.level.Frames(1);
    EXPECT_EQ(Visible(p), kPlaying);
}

TEST(PausedGamePanelManager, TheRewindIsOfferedOncePerAttemptAndARestartOffersItAgain) {
    PanelLevel p;
    p.Lose();
    GrantRewind(p);
    p.Lose();
    ASSERT_EQ(Visible(p), kDefeat);

    p.Press("RestartButton");
    EXPECT_EQ(p.level.events.Count(EventName::RestartLevel), 1);
    // The same level is loaded again as a new scene. The helper looks up the panel's parts by name
    // on each call, so it can be used on the new scene without being rebuilt.
    EXPECT_EQ(p.scene().BuildIndex(), 12);
    p.level.Frames(1);
    p.level.events.Clear();
    p.Lose();
    EXPECT_EQ(Visible(p), kRewindOffer);
    // A restart begins a new attempt, so the rewind used before it no longer counts and this loss
    // is treated as a first one.
    EXPECT_EQ(p.level.events.Count(EventName::LostLevelWithRewind), 0);
}

TEST(PausedGamePanelManager, VictoryAsksForAStoreReviewEveryFourteenSavedLevels) {
    const struct {
        std::optional<int> savedLevel;
        // A request is due when the saved level is a multiple of 14: 14 and 28 ask, 13 and 15 do
        // not. A save without the key asks as well.
        bool asks;
    } cases[] = {{std::nullopt, true}, {13, false}, {14, true}, {15, false}, {28, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.savedLevel ? std::to_string(*c.savedLevel) : "no savedLevel");
        PanelLevel p;
        p.engine().settings.storePageAddress = "https://store.example/marble-vortex";
        // Written after the level has been built, so the number must be read when the victory
        // screen opens, not when the level loads.
        if (c.savedLevel) p.engine().Save().SaveInt("savedLevel", *c.savedLevel);
        p.Emit(EventName::ShowVictoryScreen);
        EXPECT_EQ(p.engine().storeReview.RequestCount(), c.asks ? 1 : 0);
        EXPECT_EQ(p.Shown("RateDialog"), c.asks);
        EXPECT_EQ(Visible(p), kVictory);
    }
}

// The flags are static and outlive a level, so they are reset before each round and once more at
// the end to leave the defaults for later tests.
TEST(PausedGamePanelManager, TheSoundAndMusicTogglesFlipTheSavedSettingsAndTheirPictures) {
    const struct {
        const char* button;
        bool* flag;
        const char* key;
        const char* onPicture;
        const char* offPicture;
    } toggles[] = {{"SoundButton", &AudioStatus::soundOn, "soundOn", "SoundOnIcon", "SoundOffIcon"},
                   {"MusicButton", &AudioStatus::musicOn, "musicOn", "MusicOnIcon", "MusicOffIcon"}};
    for (const auto& t : toggles) {
        SCOPED_TRACE(t.button);
        AudioStatus::Reset();
        *t.flag = false;  // switched off in an earlier session
        // Built after the flag is switched off, so the button has to pick its picture from the
        // flag at the start and not wait for a press.
        PanelLevel p;
        const UIImage& picture = test::Require<UIImage>(p.Object(t.button));
        EXPECT_EQ(picture.picture, t.offPicture);

        p.Press("PauseButton");
        p.Press(t.button);
        EXPECT_TRUE(*t.flag);
        // The fallback is false, so this passes only if the press really saved the key as true.
        EXPECT_TRUE(p.engine().Save().LoadBool(t.key, false));
        EXPECT_EQ(picture.picture, t.onPicture);
        p.Press(t.button);
        EXPECT_FALSE(*t.flag);
        EXPECT_EQ(picture.picture, t.offPicture);
    }
    AudioStatus::Reset();
}

TEST(PausedGamePanelManager, PressesOnThePanelAndTheLevelScreenButtonsNeverFireTheCannon) {
    PanelLevel p;
    p.Press("PauseButton");
    p.Tap({80.0f, 360.0f});  // the dimmed playfield beside the card
    p.Press("SoundButton");
    p.Press("PauseButtonX");
    p.Press("HelpButton");
    p.Press("HelpCloseButton");
    p.Lose();
    // Declines the rewind, because the main menu button pressed next is shown on the defeat card
    // and not on the offer.
    p.Press("PauseButtonX");
    p.Press("MainMenuButton");
    // These two counts show that the taps did reach their buttons. Otherwise taps that hit nothing
    // could also leave the cannon silent.
    EXPECT_EQ(p.level.events.Count(EventName::SoundButton), 1);
    EXPECT_EQ(p.level.events.Count(EventName::MainMenuButton), 1);
    EXPECT_EQ(p.level.events.Count(EventName::CannonFired), 0);
}

// The counterpart of the test above: the block must end with the panel. A count of exactly one
// also shows that the tap on the close button did not fire a shot of its own.
TEST(PausedGamePanelManager, APlayfieldTapStillFiresOnceThePanelIsClosed) {
    PanelLevel p;
    p.Press("PauseButton");
    p.Press("PauseButtonX");
    p.Tap({448.0f, 300.0f});
    EXPECT_EQ(p.level.events.Count(EventName::CannonFired), 1);
}

}  // namespace
}  // namespace vortex
