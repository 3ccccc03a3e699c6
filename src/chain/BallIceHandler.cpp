// Ice on one track's balls. A ball with ice of level L has health L + 1; every hit or match takes
// one level off (with a shatter effect and "IceBreak") and swaps the overlay for the lower level,
// until the last level goes and the ball is plain again.
#include "chain/BallIceHandler.h"

#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "chain/BallSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "wiring/EventName.h"

#include <string>

namespace vortex {

namespace {
constexpr std::string_view kEffectPool = "SFX";
constexpr int kHighestIceLevel = 4;
}  // namespace

bool BallIceHandler::BallHasIceCheckAndReduce(int indexOfBallToChange) {
    if (!ballManager || !ballManager->CheckIndexValidyOnList(indexOfBallToChange)) {
        engine().log.Write(LogSeverity::Warning, "BallHasIceCheckAndReduce",
                           "no ball at index " + std::to_string(indexOfBallToChange));
        return false;
    }
    const auto i = static_cast<std::size_t>(indexOfBallToChange);
    BallMovement& ball = *ballManager->scriptBallList[i];
    if (ball.health < 2) return false;
    ReduceHealthOfIce(ball, *ballManager->ballList[i]);
    return true;
}

void BallIceHandler::ReduceHealthOfIce(BallMovement& scriptToChange, GameObject& parentObject) {
    scriptToChange.health -= 1;
    engine().events.Emit(EventName::IceBreak);

    // The effect is decoration: a level without it still loses the ice.
    if (iceShatterParticle) {
        if (ObjectPool* effects = engine().pools.Find(kEffectPool)) {
            effects->Spawn(*iceShatterParticle, parentObject.transform().Position(), Quaternion::Identity());
        }
    }

    if (scriptToChange.health <= 1) {
        if (scriptToChange.hasIce) {
            IceCompleteDespawn(scriptToChange);
        } else {
            // Health said ice but the flag did not: settle on a plain ball rather than guess a level.
            engine().log.Write(LogSeverity::Warning, "ReduceHealthOfIce", "ball had health without ice; made plain");
            scriptToChange.health = 1;
        }
        return;
    }

    if (scriptToChange.childIce && ballManager) engine().pools.Despawn(ballManager->icePoolName, *scriptToChange.childIce);
    scriptToChange.childIce = nullptr;
    int level = scriptToChange.health - 1;
    if (level > kHighestIceLevel) {
        engine().log.Write(LogSeverity::Warning, "ReduceHealthOfIce",
                           "ice level " + std::to_string(level) + " above 4; shown as 4");
        level = kHighestIceLevel;
    }
    const Prefab* overlay = ballSpawner ? ballSpawner->arrayOfIceLevelTransforms[static_cast<std::size_t>(level - 1)]
                                        : nullptr;
    if (!overlay) {
        // Without an overlay the ball still keeps its remaining levels.
        engine().log.Write(LogSeverity::Warning, "ReduceHealthOfIce",
                           "no overlay for ice level " + std::to_string(level));
        SetIceLevelOfBall(scriptToChange, level);
        return;
    }
    ballSpawner->SpawnIce(overlay, level, scriptToChange, parentObject);
}

void BallIceHandler::IceCompleteDespawn(BallMovement& scriptToChange) {
    if (!scriptToChange.hasIce) return;
    scriptToChange.hasIce = false;
    scriptToChange.health = 1;
    if (scriptToChange.childIce && ballManager) engine().pools.Despawn(ballManager->icePoolName, *scriptToChange.childIce);
    scriptToChange.childIce = nullptr;
}

void BallIceHandler::DespawnIcePaintOrReverse(const std::vector<int>& lista) {
    if (!ballManager) return;
    for (const int index : lista) {
        if (!ballManager->CheckIndexValidyOnList(index)) {
            engine().log.Write(LogSeverity::Warning, "DespawnIcePaintOrReverse",
                               "no ball at index " + std::to_string(index));
            continue;
        }
        IceCompleteDespawn(*ballManager->scriptBallList[static_cast<std::size_t>(index)]);
    }
}

void BallIceHandler::SetIceLevelOfBall(BallMovement& scriptForIce, int levelOfIce) {
    scriptForIce.hasIce = true;
    scriptForIce.health = levelOfIce + 1;
}

}  // namespace vortex
