// The gem that flies from the shop's video button to the gem counter after a shop video, growing
// and turning on the way. It runs in real time: the shop keeps the game paused.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/routines/Routine.h"

namespace vortex {

class GameObject;

class SpawnAndMoveGem : public Component {
public:
    static constexpr float kFlightSeconds = 2.0f;
    static constexpr float kGrowSeconds = 1.0f;
    static constexpr float kGrownScale = 4.0f;
    static constexpr float kTurnDegrees = 180.0f;

    GameObject* spawnedGem = nullptr;
    GameObject* targetLocation = nullptr;
    GameObject* shopWatchAdButton = nullptr;
    Vector3 gemStartLocation;
    GameObject* spawnedGemTransform = nullptr;

    void Start() override;
    void OnWatchedShopVideo();

private:
    Routine FlyGem();
};

}  // namespace vortex
