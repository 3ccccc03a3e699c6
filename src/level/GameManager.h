// The game state of a scene: running, paused, won or lost, what each change means for the time
// scale and the routines, which tracks have finished, when the level is won, and the level's star
// thresholds. The scene's one instance is reached through GameManager::instance.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vortex {

class BallManager;
class GameObject;
struct LevelStarSetting;

enum class GameState { MainMenu = 0, Running = 1, Victory = 2, Lost = 3, Paused = 4 };
enum class BallState { BallMovementPhase = 0, BallPaused = 1, BallsAllGone = 2 };

/// Readable names for logs and the trace ("Running", ...).
std::string_view GameStateName(GameState state);

class GameManager : public Component {
public:
    /// The game manager of the current scene; set when it wakes, cleared when it goes.
    static thread_local GameManager* instance;

    GameManager() = default;
    ~GameManager() override;

    bool calculateStarSetting = false;
    const LevelStarSetting* levelStarSetting = nullptr;
    /// The level's tracks in track-number order (element k - 1 is track k).
    std::vector<BallManager*> arrayBallManager;
    /// Victory-run markers, inactive during play.
    std::vector<GameObject*> pathMarkeri;
    std::map<BallManager*, bool> completedManagerList;
    GameState gameState = GameState::MainMenu;
    BallState ballState = BallState::BallMovementPhase;
    int totalSpawnBallOnStart = 0;

    void Awake() override;
    void Start() override;

    GameState ReturnGameState() const { return gameState; }
    BallState ReturnBallState() const { return ballState; }
    /// Stores the state and applies its transition effects.
    void UpdateGameState(GameState newState);
    /// Accepts a raw value, refusing (with a log line) one outside the enumeration after storing it.
    void UpdateGameState(int newState);
    void UpdateBallState(BallState newState) { ballState = newState; }
    bool IsManagerFinished(const BallManager* ballManager) const;
    int CalculateTotalBallsToSpawn() const;
    int TotalBallsForStarCalculation(bool preGameCalculation) const;
    int ScoreForOneStar(bool preGameCalculation) const;
    int ScoreForTwoStar(bool preGameCalculation) const;
    int ScoreForThreeStar(bool preGameCalculation) const;

    void OnPobedaNaOvomMenadzeru();
    void OnVictoryMarkerFinished();
    void OnFinishedBossLevel();

    /// Star thresholds for a total of T balls (32-bit integer arithmetic, division truncating).
    static int OneStarThreshold(int totalBalls);
    static int TwoStarThreshold(int totalBalls);
    static int ThreeStarThreshold(int totalBalls);

private:
    bool AllTracksCompleted(std::string_view eventName);
    void ResetCompletion();
    Routine WaitAFrameToAvoidSimultaniusWinAndLoseBug();
};

}  // namespace vortex
