// Keeps the running score of a level (pops, cascades, flags, end bonuses), tells the HUD when a
// star is reached, and on a win records the best score, rating and grand total and sends the total
// to the leaderboard. One per level scene (ScoreManager::instance); a loss writes nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/events/Payload.h"
#include "platform/routines/Routine.h"
#include "scoring/ScorePopPlacement.h"

#include <string>
#include <string_view>
#include <vector>

namespace vortex {

class Camera;
class ObjectPool;
class Prefab;
class UIText;

class ScoreManager : public Component {
public:
    /// The score keeper of the current scene; set when it wakes, cleared when it goes.
    static thread_local ScoreManager* instance;

    ScoreManager() = default;
    ~ScoreManager() override;

    /// Par time of the level in seconds; each second faster earns a bonus at the win.
    int expectedSecondsToCompleteThisLevel = 0;
    /// The score line of the pause and end panels.
    UIText* scoreDisplayOnPauseMenuCanvas = nullptr;
    /// Template of the floating points text, spawned from the pool "gameScorePop".
    const Prefab* gameScorePop = nullptr;
    /// The playfield camera, for placing floating texts on the screen.
    Camera* cam = nullptr;
    /// The HUD score.
    UIText* scoreDisplayHUD = nullptr;
    int currentScore = 0;
    float comboMultiplier = 1.0f;
    /// Between the steps of the level-end saving: the save-file key in use.
    std::string stringBuilder;
    bool firstStarEventEmited = false;
    bool secondStarEventEmited = false;
    bool thirdStarEventEmited = false;
    /// Build index of the scene (= level number).
    int currentLevel = 0;
    /// The level's stored star setting applies (its name is this level's number).
    bool levelStarsSet = false;
    /// Star thresholds; 0 until computed one frame after start.
    int calculatedScoreForOneStar = 0;
    int calculatedScoreForTwoStar = 0;
    int calculatedScoreForThreeStar = 0;
    /// Scratch copy of the stored best while the win is being saved; 0 otherwise.
    int savedHighScore = 0;
    /// What the win added on top of the play, kept so the victory card can count each part up.
    int timeBonus = 0;
    int healthBonus = 0;
    int flagBonus = 0;

    /// Save-file keys the end cards read back.
    static constexpr std::string_view kStarRatingKey = "starRating";
    static constexpr std::string_view kTotalScoreKey = "totalScore";

    void Awake() override;
    void Start() override;

    /// The level's score so far.
    int ReturnHighScore() const { return currentScore; }
    /// Stars (1 to 3) a win with this score earns against the level's thresholds; a win never gets 0.
    int StarRatingForScore(int score) const;

    void OnSpawnPop();
    void OnChainTriggered();
    void OnWonPointLocation();
    void OnLevelWon();
    void OnScoreDisplayOnPauseMenuCanvasActivated();

private:
    void IncreaseScore(int amountToIncrease);
    void SpawnGameScorePop(const std::vector<PayloadValue>& eventData, int amountOfScoreIncreased);
    /// Moves a new floating text off the ones still on the screen.
    void PlaceScorePop(const ObjectPool& pool, UIText& label);
    void IsStarAchieved(int numberOfStar);
    void EmitEventsIfStarAchieved();
    void CheckIfLevelStarsAreEnteredForThisLevel();
    void SaveHighScoreOrStarRating(int scoreToCheck);
    void SaveTotalScore();
    void SaveGlobalRankingIfAchieved(int totalScore);
    void SavePercentageOfTrackAtGameEnd();
    void IncreaseScoreForTimeToBeatLevel();
    void IncreaseScoreForPlayerHealth();
    Routine WaitAFrameAndCalculateStars();
    Routine ResetComboMultiplier();

    // The level end has been saved; a repeated "LevelWon" in the same scene must not pay the
    // bonuses twice or raise the total again.
    bool levelEndSaved_ = false;
    // The floating texts this keeper put on the screen that may still be out, and scratch for
    // their boxes; both reserved when it wakes, so placing a text allocates nothing.
    std::vector<UIText*> shownPops_;
    std::vector<ScorePopBox> takenBoxes_;
};

}  // namespace vortex
