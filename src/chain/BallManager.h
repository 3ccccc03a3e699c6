// The owner of one track's chain: the two parallel lists of balls in chain order (index 0 is the
// front, nearest the hole), the track's per-level tuning, and the spacing pass that keeps touching
// balls exactly one unit apart, halts whatever is ahead of a gap and keeps an eye on that gap.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/routines/Routine.h"

#include <string>
#include <vector>

namespace vortex {

class BallChainHandler;
class BallInserter;
class BallMovement;
class BallSpawner;
class BallSpeedChanger;
class Cannon;
class GameObject;
class Material;
class PathCreator;
class Prefab;

class BallManager : public Component {
public:
    /// Neighbours whose distances differ by at most this much touch; above it is a gap.
    static constexpr float kTouchingDistance = 1.05f;
    /// A watched gap counts as closed once the two edge balls are less than this apart.
    static constexpr float kGapClosedDistance = 1.005f;

    // Per-level tuning (set by the level builder) first, then the track's running state.
    int brojStaze = 1;
    /// Balls still to spawn on this track.
    int ballsToSpawn = 0;
    /// Reference speed of the chain in units per second.
    float refSpeed = 1.0f;
    /// Chance (0-100) of ice on a spawned ball.
    int chanceOfIce = 0;
    int iceRatioLevel1 = 0;
    int iceRatioLevel2 = 0;
    int iceRatioLevel3 = 0;
    int iceRatioLevel4 = 0;
    int chanceOfBlackBall = 25;
    int chanceOfQuestionMark = 25;
    /// Pool of this track's coloured balls; also the tag every ball of the track carries.
    std::string poolName;
    /// Pool of the track's ice overlays, question-mark overlays and black balls.
    std::string icePoolName;
    PathCreator* pathCreator = nullptr;
    std::vector<GameObject*> ballList;
    BallSpeedChanger* ballSpeedChanger = nullptr;
    BallInserter* ballInserter = nullptr;
    BallSpawner* ballSpawner = nullptr;
    BallChainHandler* ballChainHandler = nullptr;
    /// Movement components parallel to ballList.
    std::vector<BallMovement*> scriptBallList;
    /// The path's point at distance 0, where new balls appear.
    Vector3 pathStart;
    /// True while a shot ball is being settled into the chain (or the hole removes a ball).
    bool smoothDampIsRunning = false;
    /// Chain indexes of the run found by the last match count.
    std::vector<int> listaKugliUNizu;
    /// The player's cannon, the scene object named "Top".
    Cannon* scriptCannon = nullptr;
    float pathLenghtTotal = 0.0f;

    void Start() override;

    /// True when 0 <= index <= count - 1.
    bool CheckIndexValidyOnList(int index) const;
    /// The front ball, or nullptr for an empty chain.
    BallMovement* GetFirstBallScript() const;
    /// Index of the ball by identity from the front, or -1.
    int FindIndexOfBall(const GameObject* ball) const;
    /// The ball template whose colour is startingMaterial (by the cannon's palette), or nullptr.
    const Prefab* GetSameTemplate(const Material* startingMaterial) const;
    /// The spacing pass: re-spaces touching runs, stops what stands in front of a gap, watches gaps.
    void PodesavanjePozicijaIBrzina();

    void OnCanBallHit();
    void OnHoleClosed();

private:
    Routine AfterOnHoleClosed();
};

}  // namespace vortex
