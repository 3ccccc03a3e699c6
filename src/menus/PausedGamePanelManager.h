// A level has one modal card, reused for pause, the second-chance offer, game over and the win
// screen; this component picks which buttons and texts show and pauses or resumes the game with
// it. Paying for a second chance (video or gems) is handled elsewhere and reports back through
// ClosePanelAddRewindActivated.
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace vortex {

class Animator;
class GameObject;
class PauseButtonX;
class UIText;
class VictoryTally;

class PausedGamePanelManager : public Component {
public:
    GameObject* pausePanel = nullptr;
    GameObject* nextLevelButton = nullptr;
    GameObject* musicButton = nullptr;
    GameObject* soundButton = nullptr;
    /// The panel's score line.
    GameObject* scoreDisplayOnPauseMenuCanvas = nullptr;
    GameObject* xButton = nullptr;
    PauseButtonX* pauseButtonX = nullptr;
    GameObject* restartButton = nullptr;
    GameObject* mainMenuButton = nullptr;
    /// Asks for a rewarded video to earn a rewind.
    GameObject* watchVideoAdds = nullptr;
    /// Pays gems for a rewind.
    GameObject* currencyUse = nullptr;
    /// The victory card's "watch": shown when the level's run can be watched.
    GameObject* watchRunButton = nullptr;
    /// The level screen's pause button and help button.
    GameObject* pausedButton = nullptr;
    GameObject* helpButton = nullptr;
    GameObject* winOrLoseTextObject = nullptr;
    UIText* winOrLoseText = nullptr;
    GameObject* winningFireworks = nullptr;
    Animator* winningFireworksParticles = nullptr;
    UIText* rewindText = nullptr;
    /// The pause menu's own title, shown only while the panel is the plain pause menu.
    GameObject* pausedTitle = nullptr;
    /// Counts the win's bonuses up on the victory card and lights its stars.
    VictoryTally* victoryTally = nullptr;
    /// A rewind has already been granted in this attempt at the level.
    bool alreadyWatchedAdd = false;
    /// The level is over and the panel shows its outcome: rewind offer, defeat or victory.
    bool levelIsDone = false;

    /// Headline and offer terms.
    static constexpr std::string_view kWonTerm = "won1";
    static constexpr std::string_view kLostTerm = "lost1";
    static constexpr std::string_view kRewindTerm = "rewind";
    /// Save-file key of the highest level won (0 when absent).
    static constexpr std::string_view kSavedLevelKey = "savedLevel";
    /// Every this many levels the victory asks for a store rating.
    static constexpr int kStoreReviewEveryLevels = 14;

    void Start() override;

    /// A rewind was granted: back to the hidden playing mode.
    void ClosePanelAddRewindActivated();
    void SetAleadyWatchedBool(bool value) { alreadyWatchedAdd = value; }
    /// From now on the close button declines the rewind instead of resuming.
    void ChangeButtonXToLeadToLoseScreen();

    void OnPauseButton();
    void OnShowVictoryScreen();
    Routine OfferWatchAfterAFrame();
    void OnLevelLost();
    void OnSkippedRewind();
    void OnBoostersBack();

private:
    void EndOfLevelSetUp();
    void ShowDefeat();
    void RefreshPausedTitle();
};

}  // namespace vortex
