/*
 * Handles a chain ball touching the ice mine: filters out balls that must not freeze, then has the
 * spawner ice the rest.
 */
#include "enemies/EnemyAddIce.h"

#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "chain/BallSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "wiring/EventName.h"

namespace vortex {

namespace {
constexpr std::string_view kBlackMaterialName = "LavaMaterial";
}  // namespace

void EnemyAddIce::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("KuglaNaStazi1") && !other.CompareTag("KuglaNaStazi2")) return;
    if (!ballManager || !ballSpawner) return;
    const int index = ballManager->FindIndexOfBall(&other);
    // A negative index must stop here, before the cast to an unsigned type would turn it into a
    // huge one.
    if (index < 0) return;  // a ball of another track
    BallMovement* movement = ballManager->scriptBallList[static_cast<std::size_t>(index)];
    // Negative speed means the ball is rolling back; health other than 1 means it is not a plain
    // ball.
    if (!movement || movement->speed < 0.0f || movement->health != 1 || movement->hasIce) return;
    if (movement->material && movement->material->Name() == kBlackMaterialName) return;
    ballSpawner->SpawnIce(ballSpawner->arrayOfIceLevelTransforms[0], 1, *movement, other);
    if (iceHitParticles) iceHitParticles->Play(kPlay);
    engine().events.Emit(EventName::FreezeMineHit);
}

}  // namespace vortex
