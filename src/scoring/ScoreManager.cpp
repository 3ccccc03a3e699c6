// The score of the level being played, its star events, and the level-end saving of best score,
// star rating and total score with the leaderboard post.
#include "scoring/ScoreManager.h"

#include "leaderboard/LB_Controller.h"
#include "level/GameManager.h"
#include "level/LevelStarSetting.h"
#include "level/PlayerHealth.h"
#include "level/TimeKeeper.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIText.h"
#include "powerups/PowerUpValues.h"
#include "scoring/ScorePopPlacement.h"
#include "scoring/SpawnPop.h"
#include "scoring/TotalScoreHealing.h"
#include "wiring/EventName.h"

#include <string>
#include <variant>

namespace vortex {

namespace {

constexpr std::string_view kScorePopPool = "gameScorePop";
constexpr std::string_view kHighScoreKey = "highScore";
constexpr std::string_view kLastLocationKey = "lastLocation";
constexpr std::string_view kLowestGlobalTotalScoreKey = "lowestGlobalTotalScore";
constexpr std::string_view kLeaderboardAcceptedKey = "LeaderboardAccepted";
constexpr std::string_view kUserNameKey = "userName";
// Floating texts out at once that placing handles without allocating (a long cascade and a victory
// run); more only grow the lists.
constexpr std::size_t kScorePopsReserved = 64;
// Height of the screen the floating texts are placed on (reference pixels).
constexpr float kReferenceScreenHeight = 720.0f;

}  // namespace

thread_local ScoreManager* ScoreManager::instance = nullptr;

ScoreManager::~ScoreManager() {
    if (instance == this) instance = nullptr;
}

void ScoreManager::Awake() {
    instance = this;
    shownPops_.reserve(kScorePopsReserved);
    takenBoxes_.reserve(kScorePopsReserved);
}

void ScoreManager::Start() {
    currentLevel = scene().BuildIndex();
    // A total left short by a save cut between its keys is mended before the level can add to it.
    HealTotalScore(engine().Save());
    // Subscribed on start, after the victory runs, which subscribe to "LevelWon" when they wake:
    // the flags' "WonPointLocation" points therefore arrive before the level-end saving and count
    // in the saved best score.
    EventBus& events = engine().events;
    events.Subscribe(EventName::SpawnPopParticles, [this] { OnSpawnPop(); });
    events.Subscribe(EventName::ChainTriggered, [this] { OnChainTriggered(); });
    events.Subscribe(EventName::WonPointLocation, [this] { OnWonPointLocation(); });
    events.Subscribe(EventName::LevelWon, [this] { OnLevelWon(); });
    events.Subscribe(EventName::ScoreDisplayOnPauseMenuCanvasActivated,
                     [this] { OnScoreDisplayOnPauseMenuCanvasActivated(); });
    CheckIfLevelStarsAreEnteredForThisLevel();
    if (scoreDisplayHUD) scoreDisplayHUD->SetNumber(currentScore);
    StartRoutine(WaitAFrameAndCalculateStars());
}

int ScoreManager::StarRatingForScore(int score) const {
    if (score >= calculatedScoreForThreeStar) return 3;
    if (score < calculatedScoreForTwoStar) return 1;
    return 2;
}

// --- star thresholds ---

void ScoreManager::CheckIfLevelStarsAreEnteredForThisLevel() {
    const GameManager* game = GameManager::instance;
    levelStarsSet = game && game->levelStarSetting && game->levelStarSetting->name == std::to_string(currentLevel);
}

Routine ScoreManager::WaitAFrameAndCalculateStars() {
    co_await WaitFrame{};
    IsStarAchieved(1);
    IsStarAchieved(2);
    IsStarAchieved(3);
}

void ScoreManager::IsStarAchieved(int numberOfStar) {
    const GameManager* game = GameManager::instance;
    if (!game) {
        engine().log.Write("score: no game manager, star thresholds stay 0");
        return;
    }
    const LevelStarSetting* stored = levelStarsSet ? game->levelStarSetting : nullptr;
    switch (numberOfStar) {
        case 1:
            calculatedScoreForOneStar = stored ? stored->scoreNeededForOneStar : game->ScoreForOneStar(false);
            break;
        case 2:
            calculatedScoreForTwoStar = stored ? stored->scoreNeededForTwoStars : game->ScoreForTwoStar(false);
            break;
        case 3:
            calculatedScoreForThreeStar = stored ? stored->scoreNeededForThreeStars : game->ScoreForThreeStar(false);
            break;
        default: engine().log.Write("score: no star number " + std::to_string(numberOfStar)); break;
    }
}

// --- raising the score ---

void ScoreManager::IncreaseScore(int amountToIncrease) {
    currentScore += amountToIncrease;
    if (scoreDisplayHUD) scoreDisplayHUD->SetNumber(currentScore);
    EmitEventsIfStarAchieved();
}

void ScoreManager::EmitEventsIfStarAchieved() {
    // Checked in star order, so one large increase emits several stars, lowest first.
    EventBus& events = engine().events;
    if (currentScore >= calculatedScoreForOneStar && !firstStarEventEmited) {
        firstStarEventEmited = true;
        events.Emit(EventName::FirstStar);
    }
    if (currentScore >= calculatedScoreForTwoStar && !secondStarEventEmited) {
        secondStarEventEmited = true;
        events.Emit(EventName::SecondStar);
    }
    if (currentScore >= calculatedScoreForThreeStar && !thirdStarEventEmited) {
        thirdStarEventEmited = true;
        events.Emit(EventName::ThirdStar);
    }
}

void ScoreManager::OnSpawnPop() {
    const EventBus& events = engine().events;
    // An inserted shot ball that completed a match earns nothing for itself.
    if (!events.GetGroupBool(EventName::SpawnPopParticles, 2)) return;
    const float points = comboMultiplier * static_cast<float>(PowerUpValues::BallPoppedValue);
    const int amount = static_cast<int>(points);
    SpawnGameScorePop(events.GetDataGroup(EventName::SpawnPopParticles), amount);
    IncreaseScore(amount);
}

void ScoreManager::OnChainTriggered() {
    const int step = engine().events.GetInt(EventName::ChainTriggered);
    comboMultiplier += static_cast<float>(step) / PowerUpValues::ComboDeviderBeforeAddingToMultiplier;
    // Resets are not cancelled when a new step arrives, so the earliest one wins: a long cascade
    // keeps its bonus for only about two seconds from its first step.
    StartRoutine(ResetComboMultiplier());
}

Routine ScoreManager::ResetComboMultiplier() {
    co_await WaitSeconds{PowerUpValues::TimeBeforeScoreComboMultiplierIsReset};
    comboMultiplier = 1.0f;
}

void ScoreManager::OnWonPointLocation() {
    flagBonus += PowerUpValues::ValueForVictoryFlag;
    IncreaseScore(PowerUpValues::ValueForVictoryFlag);
    SpawnGameScorePop(engine().events.GetDataGroup(EventName::WonPointLocation), PowerUpValues::ValueForVictoryFlag);
}

void ScoreManager::SpawnGameScorePop(const std::vector<PayloadValue>& eventData, int amountOfScoreIncreased) {
    Engine& e = engine();
    const Vector3* world = eventData.empty() ? nullptr : std::get_if<Vector3>(&eventData[0]);
    if (!world) {
        e.log.Write("score: the event's first value is not a position; no floating text");
        return;
    }
    ObjectPool* pool = e.pools.Find(kScorePopPool);
    if (!pool || !gameScorePop) {
        e.log.Write("score: no floating score text (pool gameScorePop or its template missing)");
        return;
    }
    const Camera& camera = cam ? *cam : e.camera;
    const Vector2 screen = camera.WorldToScreen(*world);
    GameObject& text = pool->Spawn(*gameScorePop, {screen.x, screen.y, 0.0f}, Quaternion::Identity());
    UIText* label = text.GetComponent<UIText>();
    if (!label) return;
    label->SetNumber(amountOfScoreIncreased);
    PlaceScorePop(*pool, *label);
}

void ScoreManager::PlaceScorePop(const ObjectPool& pool, UIText& label) {
    // Only texts still out count; the pool may already have handed a gone one out again as this one.
    std::erase_if(shownPops_,
                  [&](const UIText* shown) { return shown == &label || !pool.IsSpawned(shown->gameObject()); });
    takenBoxes_.clear();
    for (const UIText* shown : shownPops_) {
        const Vector3 at = shown->transform().Position();
        takenBoxes_.push_back(ScorePopBoxFor({at.x, at.y}, static_cast<int>(shown->Text().size()), shown->fontSize));
    }
    Transform& place = label.transform();
    const Vector3 at = place.Position();
    const ScorePopBox wanted = ScorePopBoxFor({at.x, at.y}, static_cast<int>(label.Text().size()), label.fontSize);
    const Vector2 free = FreeScorePopSpot(wanted, takenBoxes_, kReferenceScreenHeight);
    place.SetPosition({free.x, free.y, 0.0f});
    shownPops_.push_back(&label);
}

void ScoreManager::OnScoreDisplayOnPauseMenuCanvasActivated() {
    if (scoreDisplayOnPauseMenuCanvas) scoreDisplayOnPauseMenuCanvas->SetNumber(currentScore);
}

// --- the win ---

void ScoreManager::OnLevelWon() {
    if (levelEndSaved_) {
        engine().log.Write("score: the level was already won in this scene; nothing saved again");
        return;
    }
    levelEndSaved_ = true;
    // Everything the win changes lands in the file together or not at all: a kill between the
    // best score and the total would otherwise lose the improvement for good.
    SaveGroup group(engine().Save());
    SavePercentageOfTrackAtGameEnd();
    IncreaseScoreForTimeToBeatLevel();
    IncreaseScoreForPlayerHealth();

    stringBuilder = std::string(kHighScoreKey) + std::to_string(currentLevel);
    SaveHighScoreOrStarRating(currentScore);
    SaveTotalScore();

    stringBuilder = std::string(kStarRatingKey) + std::to_string(currentLevel);
    SaveHighScoreOrStarRating(StarRatingForScore(currentScore));
}

void ScoreManager::SavePercentageOfTrackAtGameEnd() {
    if (!SpawnPop::instance) {
        engine().log.Write("score: no pop effects in the scene; last location not saved");
        return;
    }
    engine().Save().SaveVector3(kLastLocationKey, SpawnPop::instance->locationToSpawnAt);
}

void ScoreManager::IncreaseScoreForTimeToBeatLevel() {
    if (!TimeKeeper::instance) {
        engine().log.Write("score: no level clock; no finish-time bonus");
        return;
    }
    const int seconds = TimeKeeper::instance->timeSpentOnLevelInSeconds;
    const int faster = expectedSecondsToCompleteThisLevel - seconds;
    timeBonus = faster > 0 ? faster * PowerUpValues::ValueOfOneSecondFasterFinishedLevel : 0;
    IncreaseScore(timeBonus);
}

void ScoreManager::IncreaseScoreForPlayerHealth() {
    if (!PlayerHealth::instance) {
        engine().log.Write("score: no player health; no health bonus");
        return;
    }
    healthBonus = PlayerHealth::instance->currentHealth * PowerUpValues::ValueOneHealthScore;
    IncreaseScore(healthBonus);
}

void ScoreManager::SaveHighScoreOrStarRating(int scoreToCheck) {
    Engine& e = engine();
    // Emitted for both keys, so the end panel hears the final score twice per win.
    e.events.SetValue(EventName::SetCurrentScore, currentScore);
    e.events.Emit(EventName::SetCurrentScore);
    SaveFile& save = e.Save();
    if (save.HasKey(stringBuilder)) {
        savedHighScore = save.LoadInt(stringBuilder);
        if (savedHighScore < scoreToCheck) save.SaveInt(stringBuilder, scoreToCheck);
    } else {
        save.SaveInt(stringBuilder, scoreToCheck);
    }
    stringBuilder.clear();
}

void ScoreManager::SaveTotalScore() {
    SaveFile& save = engine().Save();
    if (!save.HasKey(kTotalScoreKey)) {
        save.SaveInt(kTotalScoreKey, currentScore);
    } else {
        // savedHighScore is the level's best before this win (0 when it had none), so the total
        // rises by exactly the improvement and stays the sum of every level's best.
        const int total = save.LoadInt(kTotalScoreKey);
        const int improvement = currentScore - savedHighScore;
        if (improvement > 0) save.SaveInt(kTotalScoreKey, total + improvement);
    }
    SaveGlobalRankingIfAchieved(HealTotalScore(save));
}

void ScoreManager::SaveGlobalRankingIfAchieved(int totalScore) {
    Engine& e = engine();
    const SaveFile& save = e.Save();
    if (!save.HasKey(kLowestGlobalTotalScoreKey) || !save.HasKey(kLeaderboardAcceptedKey)) return;
    if (!save.LoadBool(kLeaderboardAcceptedKey)) return;
    if (!(save.LoadInt(kLowestGlobalTotalScoreKey) < totalScore)) return;
    // A failed post is logged and otherwise ignored: it never stops the level end.
    const std::string userName = save.LoadString(kUserNameKey);
    if (userName.empty()) {
        e.log.Write("score: no leaderboard name saved; total " + std::to_string(totalScore) + " not posted");
        return;
    }
    if (!LB_Controller::instance) {
        e.log.Write("score: no leaderboard client; total " + std::to_string(totalScore) + " not posted");
        return;
    }
    LB_Controller::instance->StoreScore(static_cast<float>(totalScore), userName);
    e.events.Emit(EventName::NewGlobalScore);
}

}  // namespace vortex
