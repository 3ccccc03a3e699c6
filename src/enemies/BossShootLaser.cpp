#include "enemies/BossShootLaser.h"

#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "chain/BallSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/RayHit.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "wiring/EventName.h"

#include <array>
#include <cmath>
#include <string_view>

namespace vortex {

namespace {
constexpr std::string_view kEffectPool = "SFX";
constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kBlackMaterialName = "LavaMaterial";
}  // namespace

void BossShootLaser::Start() {
    if (!ballManager || !frostBeam) {
        engine().log.Write(LogSeverity::Warning, "boss laser",
                           gameObject().Name() + ": no track or no beam; it will not fire");
        return;
    }
    StartRoutine(FrostLaserRoutine());
}

Routine BossShootLaser::FrostLaserRoutine() {
    for (;;) {
        co_await WaitSeconds{static_cast<float>(engine().random.RangeInt(minRandomWait, maxRandomWait))};
        // A laser still sweeping (a pause shorter than the sweep) is let finish first.
        while (fireLaser) co_await WaitFrame{};
        FireLaser();
    }
}

bool BossShootLaser::FireLaser() {
    // The beam aims at the front of the chain: with no ball on the track there is nothing to aim
    // at, and this laser is skipped until the next pause is over.
    const BallMovement* front = ballManager->GetFirstBallScript();
    if (!front || ballManager->ballList.empty()) return false;

    GameObject* beam = nullptr;
    if (ObjectPool* pool = engine().pools.Find(kEffectPool)) {
        beam = &pool->Spawn(*frostBeam, transform().Position(), Quaternion::Identity());
    }
    if (!beam) {
        engine().log.Write(LogSeverity::Warning, "boss laser", "no pool " + std::string(kEffectPool) + " for the beam");
        return false;
    }
    laserObject = &beam->transform();
    line = beam->GetComponent<LineRenderer>();

    firstPos = ballManager->ballList[0]->transform().Position();
    xLaser = firstPos.x;
    zLaser = firstPos.z + zLaserOffset;

    // The sweep runs from the front ball over the balls behind it. With a single ball, the point of
    // the path one ball behind it stands in for the second ball.
    Vector3 second;
    if (ballManager->ballList.size() >= 2) {
        second = ballManager->ballList[1]->transform().Position();
    } else if (ballManager->pathCreator) {
        second = ballManager->pathCreator->path.GetPointAtDistance(front->distanceTravelled - 1.0f,
                                                                  EndOfPathInstruction::Stop);
    } else {
        second = firstPos;
    }
    direction = std::fabs(second.x) - std::fabs(firstPos.x) > 0.0f ? 1.0f : -1.0f;

    const float target = firstPos.x + direction * laserDistance;
    engine().tweens.Number(xLaser, target, laserDuration, [this](float x) { xLaser = x; }, &gameObject());

    if (laserStart) laserStart->SetActive(true);
    if (laserStartParticles) laserStartParticles->Play(kPlay);
    fireLaser = true;
    timer = 0.0f;
    engine().events.Emit(EventName::FrostBeam);
    return true;
}

void BossShootLaser::Update() {
    if (!fireLaser) return;
    timer += engine().time.DeltaTime();
    if (laserDuration > timer) {
        CastBeam(transform().Position(), Vector3(xLaser, 0.0f, zLaser));
    } else {
        EndLaser();
    }
}

void BossShootLaser::OnDisable() {
    if (fireLaser) EndLaser();
}

void BossShootLaser::EndLaser() {
    timer = 0.0f;
    if (laserStart) laserStart->SetActive(false);
    fireLaser = false;
    if (laserObject) engine().pools.Despawn(kEffectPool, laserObject->gameObject());
    laserObject = nullptr;
    line = nullptr;
}

void BossShootLaser::CastBeam(Vector3 s, Vector3 e) {
    const Vector3 along = e - s;
    const float length = along.Magnitude();
    if (length > 0.0f) {
        std::array<RayHit, kMaxBeamHits> hits{};
        const int count = engine().physics.Raycast(s, along, length, hits);
        for (int i = 0; i < count; ++i) {
            GameObject* hit = hits[static_cast<std::size_t>(i)].object;
            if (!hit) continue;
            // Every frame on the cannon freezes again: the player stays frozen while the beam lies there.
            if (hit->CompareTag(kPlayerTag)) engine().events.Emit(EventName::FreezePlayer);
            // The boss's own track by its tag (its poolName); a ball of another track is left alone.
            if (hit != previusHit && ballManager && hit->CompareTag(ballManager->poolName)) {
                PutIceOn(*hit);
                previusHit = hit;
            }
        }
    }
    if (line) {
        line->SetPositionCount(2);
        line->SetPosition(0, s);
        line->SetPosition(1, e);
        line->textureScale = {textureLengthScale > 0.0f ? length / textureLengthScale : 1.0f, 1.0f};
        line->textureOffset.x -= engine().time.DeltaTime() * textureScrollSpeed;
    }
}

void BossShootLaser::PutIceOn(GameObject& ball) {
    const int index = ballManager->FindIndexOfBall(&ball);
    if (index < 0) return;
    BallMovement* movement = ballManager->scriptBallList[static_cast<std::size_t>(index)];
    if (!movement || movement->health != 1 || movement->hasIce) return;
    if (movement->material && movement->material->Name() == kBlackMaterialName) return;
    if (!ballSpawner) return;
    ballSpawner->SpawnIce(ballSpawner->arrayOfIceLevelTransforms[0], 1, *movement, ball);
    if (iceHitTransform) iceHitTransform->SetPosition(ball.transform().Position());
    if (iceHitParticles) iceHitParticles->Play(kPlay);
    engine().events.Emit(EventName::FreezeMineHit);
}

}  // namespace vortex
