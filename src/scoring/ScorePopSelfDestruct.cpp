// The floating points text: drifts in game time, disappears after two real seconds.
#include "scoring/ScorePopSelfDestruct.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "powerups/PowerUpValues.h"

namespace vortex {

ScorePopSelfDestruct::ScorePopSelfDestruct()
    : SelfDespawnTimer("gameScorePop", PowerUpValues::DespawnTimeForGameScoreTextPop) {}

void ScorePopSelfDestruct::Awake() { cachedTransform = &transform(); }

void ScorePopSelfDestruct::Update() {
    const Time& time = engine().time;
    const float step = speed * time.DeltaTime();
    cachedTransform->SetPosition(cachedTransform->Position() + Vector3{step, step, 0.0f});
    // Real time, so a text shown when the game pauses does not hang over the pause panel.
    Advance(time.UnscaledDeltaTime());
}

}  // namespace vortex
