/*
 * Drives a scene's state and decides when a level is won. State changes go through
 * UpdateGameState, which stores the new state and then emits events and adjusts the time scale or
 * the routines. Tracks report their end by event, and AllTracksCompleted ticks them off in
 * completedManagerList; the last report triggers the win. The same list then counts the victory
 * markers, whose last report brings up the victory screen. Start must run before any report,
 * because it fills that list and subscribes the handlers.
 */
#include "level/GameManager.h"

#include "chain/BallManager.h"
#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "wiring/EventName.h"

#include <string>

namespace vortex {

thread_local GameManager* GameManager::instance = nullptr;

namespace {
// Build indexes up to this one start running at once; later levels open the pre-game offer first,
// which sets Running when it closes.
constexpr int kLastLevelWithoutPreGameOffer = 16;
}  // namespace

std::string_view GameStateName(GameState state) {
    switch (state) {
        case GameState::MainMenu: return "MainMenu";
        case GameState::Running: return "Running";
        case GameState::Victory: return "Victory";
        case GameState::Lost: return "Lost";
        case GameState::Paused: return "Paused";
    }
    return "Unknown";
}

GameManager::~GameManager() {
    // Clears the pointer only if it is still this manager's, so that one which woke later keeps
    // its place.
    if (instance == this) instance = nullptr;
}

void GameManager::Awake() {
    instance = this;
    // A pause or a loss leaves the time scale at 0, so it is set back here for a scene loaded from
    // either.
    engine().time.SetTimeScale(1.0f);
}

void GameManager::Start() {
    ResetCompletion();
    const int b = scene().BuildIndex();
    // The menu scene ends up in Running: the second call overwrites MainMenu and emits
    // GameStarted.
    if (b == 0) {
        UpdateGameState(GameState::MainMenu);
        UpdateGameState(GameState::Running);
    } else if (b >= 1 && b <= kLastLevelWithoutPreGameOffer) {
        UpdateGameState(GameState::Running);
    }
    // Kept as a fixed sum so that the star thresholds stay put even if a manager's ballsToSpawn
    // changes during play.
    totalSpawnBallOnStart = CalculateTotalBallsToSpawn();
    EventBus& events = engine().events;
    events.Subscribe(EventName::PobedaNaOvomMenadzeru, [this] { OnPobedaNaOvomMenadzeru(); });
    events.Subscribe(EventName::VictoryMarkerFinished, [this] { OnVictoryMarkerFinished(); });
    events.Subscribe(EventName::FinishedBossLevel, [this] { OnFinishedBossLevel(); });
}

void GameManager::UpdateGameState(GameState newState) {
    gameState = newState;
    Engine& e = engine();
    switch (newState) {
        case GameState::MainMenu: e.time.SetTimeScale(1.0f); break;
        case GameState::Running:
            e.events.Emit(EventName::GameStarted);
            e.routines.ResumeAll();
            e.time.SetTimeScale(1.0f);
            break;
        // Unlike a pause or a loss, a win leaves the time scale as it is.
        case GameState::Victory:
            e.routines.PauseAll();
            e.events.Emit(EventName::LevelWon);
            break;
        case GameState::Lost: StartRoutine(WaitAFrameToAvoidSimultaniusWinAndLoseBug()); break;
        case GameState::Paused:
            e.events.Emit(EventName::GamePaused);
            e.time.SetTimeScale(0.0f);
            e.routines.PauseAll();
            break;
    }
}

void GameManager::UpdateGameState(int newState) {
    // The upper bound relies on Paused being the last enumerator. A 5 is stored but has no
    // transition effects, while 0 to 4 go on to the other overload.
    if (newState < 0 || newState > static_cast<int>(GameState::Paused)) {
        gameState = static_cast<GameState>(newState);
        engine().log.Write("UpdateGameState: newState out of range: " + std::to_string(newState));
        return;
    }
    UpdateGameState(static_cast<GameState>(newState));
}

// The state already reads Lost when this starts; LevelLost, the pausing of routines and the zero
// time scale follow a frame later.
Routine GameManager::WaitAFrameToAvoidSimultaniusWinAndLoseBug() {
    co_await WaitFrame{};
    Engine& e = engine();
    e.events.Emit(EventName::LevelLost);
    e.routines.PauseAll();
    e.time.SetTimeScale(0.0f);
}

bool GameManager::IsManagerFinished(const BallManager* ballManager) const {
    // The map is keyed by non-const pointers, so the lookup needs the cast; the manager itself is
    // not changed.
    auto it = completedManagerList.find(const_cast<BallManager*>(ballManager));
    // Every track's manager is listed when the level starts; asking about another is our mistake.
    if (!VORTEX_CHECK(it != completedManagerList.end())) return false;
    return it->second;
}

int GameManager::CalculateTotalBallsToSpawn() const {
    int total = 0;
    for (const BallManager* manager : arrayBallManager) {
        if (manager) total += manager->ballsToSpawn;
    }
    return total;
}

int GameManager::TotalBallsForStarCalculation(bool preGameCalculation) const {
    // Before the level starts the stored sum is still 0, so a pre-game caller must ask for a fresh
    // count.
    return preGameCalculation ? CalculateTotalBallsToSpawn() : totalSpawnBallOnStart;
}

// Multiplies before dividing, so only the final result is truncated. For 50 balls one star needs
// 1000 / 3 = 333, three need 590, and two need the midpoint, 923 / 2 = 461.
int GameManager::OneStarThreshold(int t) { return (t * 20) / 3; }
int GameManager::TwoStarThreshold(int t) { return ((t * 20) / 3 + t * 10 + 90) / 2; }
int GameManager::ThreeStarThreshold(int t) { return t * 10 + 90; }

int GameManager::ScoreForOneStar(bool pre) const { return OneStarThreshold(TotalBallsForStarCalculation(pre)); }
int GameManager::ScoreForTwoStar(bool pre) const { return TwoStarThreshold(TotalBallsForStarCalculation(pre)); }
int GameManager::ScoreForThreeStar(bool pre) const { return ThreeStarThreshold(TotalBallsForStarCalculation(pre)); }

void GameManager::ResetCompletion() {
    completedManagerList.clear();
    for (BallManager* manager : arrayBallManager) completedManagerList[manager] = false;
}

bool GameManager::AllTracksCompleted(std::string_view eventName) {
    // Track numbers count from 1, so track 1 is element 0 of arrayBallManager, and 0 is refused
    // like a number past the last track.
    const int n = engine().events.GetGroupInt(eventName, 0);
    if (n < 1 || n > static_cast<int>(arrayBallManager.size())) {
        engine().log.Write("completion reported for unknown track " + std::to_string(n));
        return false;
    }
    completedManagerList[arrayBallManager[static_cast<std::size_t>(n - 1)]] = true;
    // With three tracks c is 3: reports from 1 and 3 give done = 2 and return false, and track 2's
    // report completes the set. A repeated report sets the same flag again and is not counted
    // twice.
    const std::size_t c = completedManagerList.size();
    std::size_t done = 0;
    for (std::size_t i = 0; i < c && i < arrayBallManager.size(); ++i) {
        if (completedManagerList[arrayBallManager[i]]) ++done;
    }
    if (done != c) return false;
    // Track ends and victory markers share this list, so it must be emptied here for the marker
    // reports to start from zero.
    ResetCompletion();
    return true;
}

void GameManager::OnPobedaNaOvomMenadzeru() {
    if (!AllTracksCompleted(EventName::PobedaNaOvomMenadzeru)) return;
    for (GameObject* marker : pathMarkeri) {
        if (marker) marker->SetActive(true);
    }
    const int b = scene().BuildIndex();
    SaveFile& save = engine().Save();
    // The level's progress and everything the win's listeners save form one group in the file.
    SaveGroup group(save);
    // Only ever raises the saved level: winning level 3 with 7 saved leaves 7. It is written
    // before the Victory change emits LevelWon.
    if (save.LoadInt("savedLevel", 0) < b) save.SaveInt("savedLevel", b);
    UpdateGameState(GameState::Victory);
}

void GameManager::OnVictoryMarkerFinished() {
    if (AllTracksCompleted(EventName::VictoryMarkerFinished)) engine().events.Emit(EventName::ShowVictoryScreen);
}

// A boss win counts no tracks and activates no markers, so it asks for the victory screen itself
// instead of waiting for VictoryMarkerFinished.
void GameManager::OnFinishedBossLevel() {
    UpdateGameState(GameState::Victory);
    engine().events.Emit(EventName::ShowVictoryScreen);
}

}  // namespace vortex
