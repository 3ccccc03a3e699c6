/*
 * Recolours chain balls that enter the mine's trigger through ballPowerUpHandler and keeps their
 * names in changedBalls, so a later touch is ignored until the pop event takes the name out again.
 * Planting a question mark sets runTimer, which turns balls away until Update has counted past the
 * cooldown.
 */
#include "enemies/PrismaticMine.h"

#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "chain/BallPowerUpHandler.h"
#include "chain/BallSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "wiring/EventName.h"

#include <algorithm>

namespace vortex {

namespace {
constexpr std::string_view kBlackMaterialName = "LavaMaterial";

bool IsChainBall(const GameObject& other) {
    return other.CompareTag("KuglaNaStazi1") || other.CompareTag("KuglaNaStazi2");
}
}  // namespace

void PrismaticMine::Start() {
    changedBalls.clear();
    Vector3 p = transform().Position();
    p.y = kMineHeight;
    transform().SetPosition(p);
    engine().events.Subscribe(EventName::SpawnPopParticles, [this] { OnSpawnPopParticles(); });
}

void PrismaticMine::Update() {
    if (!runTimer) return;
    currentTimer += engine().time.DeltaTime();
    if (currentTimer > cooldown) {
        runTimer = false;
        currentTimer = 0.0f;
    }
}

void PrismaticMine::OnTriggerEnter(GameObject& other) {
    if (!IsChainBall(other)) return;
    if (runTimer) return;
    // A copy, because the name is still needed once ChangeColor has put another ball in this one's
    // place.
    const std::string name = other.Name();
    if (name.find(kBlackMaterialName) != std::string::npos) return;
    if (std::find(changedBalls.begin(), changedBalls.end(), name) != changedBalls.end()) return;
    if (!ballManager || !ballPowerUpHandler || !ballSpawner) return;
    const int index = ballManager->FindIndexOfBall(&other);
    if (index < 0) return;  // a ball of another track, or one already leaving the chain
    // A ball rolling backwards is turned away before its name is recorded, so a later forward pass
    // can still recolour it; speed 0 passes.
    if (ballManager->scriptBallList[static_cast<std::size_t>(index)]->speed < 0.0f) return;

    // A hit during a running flash still recolours the ball but does not restart the flash.
    if (!engine().routines.IsRunning(animationRoutineHandle)) animationRoutineHandle = StartRoutine(FlashRoutine());

    changedBalls.push_back(name);
    ballPowerUpHandler->ChangeColor(&other, false);
    // The recolour puts a new ball in the old one's place, right on the mine. It carries the old
    // ball's name, so it counts as the same ball: it is not recoloured again when it touches the
    // mine, and its pop frees the name.
    GameObject* replacement = ballSpawner->lastSpawnedObject;
    // The last spawned object counts as the replacement only if it is a different ball standing in
    // this chain; otherwise nothing is renamed and no question mark is planted.
    const bool replaced = replacement && replacement != &other && ballManager->FindIndexOfBall(replacement) >= 0;
    if (replaced) replacement->SetName(name);
    engine().events.Emit(EventName::FreezeMineHit);

    const int draw = engine().random.RangeInt(0, 100);
    // With a chance of 30 the draw must exceed 70; with 0 it would have to exceed 100, which no
    // draw does.
    if (static_cast<float>(draw) > 100.0f - chanceOfQuestionMark && replaced) {
        BallMovement* newest = replacement->GetComponent<BallMovement>();
        if (newest && !newest->hasQuestionMark && !newest->hasIce) {
            runTimer = true;
            ballSpawner->SpawnQuestionMark(*newest, *replacement);
        }
    }
}

void PrismaticMine::OnSpawnPopParticles() {
    const Component* popped = engine().events.GetGroupComponent(EventName::SpawnPopParticles, 1);
    if (!popped) return;
    const std::string& name = popped->gameObject().Name();
    // OnTriggerEnter adds a name only when it is absent, so erasing one match is enough.
    if (auto it = std::find(changedBalls.begin(), changedBalls.end(), name); it != changedBalls.end()) {
        changedBalls.erase(it);
    }
}

Routine PrismaticMine::FlashRoutine() {
    if (hitEffectObject) hitEffectObject->SetActive(true);
    if (hitEffectsParticles) hitEffectsParticles->Play(kFlash);
    co_await WaitSeconds{kFlashSeconds};
    if (hitEffectObject) hitEffectObject->SetActive(false);
}

}  // namespace vortex
