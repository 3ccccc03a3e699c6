/*
 * Runs an ice turret in cycles: wait, turn the barrel towards the start of a laser path, sweep a
 * frost beam along it, then swing back. TurretRoutine decides when a turn may begin; the end of
 * the turning tween leads from Turn to FireBeam, and Update carries the beam frame by frame until
 * BeamStep ends it. The flags preFireRotation and fireLaser mark the two busy phases and keep
 * turns from overlapping. The tweens for turn and sweep only change numbers, which Update converts
 * into rotation, ray hits and a drawn line.
 */
#include "enemies/IceCannonScript.h"

#include "chain/BallManager.h"
#include "chain/BallMovement.h"
#include "chain/BallSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/RotationFollow.h"
#include "platform/math/Mathf.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/RayHit.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/tween/TweenManager.h"
#include "wiring/EventName.h"

#include <array>
#include <string>
#include <string_view>

namespace vortex {

namespace {
constexpr std::string_view kEffectPool = "SFX";
constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kDefaultBallTag = "KuglaNaStazi1";
constexpr std::string_view kBlackBallMaterial = "LavaMaterial";
constexpr std::string_view kLaserStartAnimation = "LaserStart";
constexpr std::string_view kIceHitAnimation = "IceHit";
constexpr float kTurnSeconds = 1.0f;
constexpr float kReturnSeconds = 1.0f;
// The barrel's picture lies flat on the playfield: a quarter turn about x, then turned about y.
constexpr float kBarrelTilt = 90.0f;
constexpr std::size_t kMaxBeamHits = 30;
}  // namespace

void IceCannonScript::Start() {
    // The rest pose: turns start from it and EndBeam swings the barrel back to it.
    startRotation = grafikaTopa != nullptr ? grafikaTopa->EulerAngles() : Vector3::Zero();
    StartRoutine(TurretRoutine());
    engine().events.Subscribe(EventName::CannonMoved, [this] { OnCannonMoved(); });
}

void IceCannonScript::OnCannonMoved() {
    // With three paths the index runs 0, 1, 2 and back to 0. A beam under way is not affected,
    // because it follows activeIndex.
    pathCreatorIndex += 1;
    if (pathCreatorIndex >= static_cast<int>(pathCreators.size())) pathCreatorIndex = 0;
}

Routine IceCannonScript::TurretRoutine() {
    for (;;) {
        // A beam still running keeps its own once-only freeze; only a fresh cycle clears it.
        if (!fireLaser) playerHit = false;
        co_await WaitSeconds{static_cast<float>(engine().random.RangeInt(minRandomWait, maxRandomWait))};
        // The level's waits should outlast a turn and its beam. When one does not, the turn that
        // would begin while the barrel is still turning or the beam still sweeps is skipped: the
        // running beam finishes its sweep undisturbed and the next wait starts at once.
        if (preFireRotation || fireLaser) continue;
        Turn();
    }
}

void IceCannonScript::Turn() {
    const int count = static_cast<int>(pathCreators.size());
    if (count == 0) {
        if (!warnedNoPath_)
            engine().log.Write(LogSeverity::Warning, "IceCannonScript",
                               gameObject().Name() + ": ice turret without laser paths never fires");
        // Turn is called again after each wait, so the flag keeps the warning from filling the
        // log.
        warnedNoPath_ = true;
        return;
    }
    int index = pathCreatorIndex;
    if (index < 0 || index >= count) {
        engine().log.Write(LogSeverity::Warning, "IceCannonScript",
                           gameObject().Name() + ": laser path " + std::to_string(index) + " of " +
                               std::to_string(count) + " does not exist; path 0 is used");
        index = 0;
        // The corrected index is stored too, so the next move of the cannon goes on from path 0 to
        // path 1.
        pathCreatorIndex = 0;
    }
    PathCreator* path = pathCreators[static_cast<std::size_t>(index)];
    // Leaving before any state is changed keeps both busy flags down, so the routine simply waits
    // for its next turn.
    if (path == nullptr) return;

    distanceOnPath = 0.0f;
    // Fixed for the whole turn and beam: pathCreatorIndex may move on meanwhile, while the sweep
    // length below belongs to this path.
    activeIndex = index;
    pathLenght = path->path.Length();
    const Vector3 barrel = grafikaTopa != nullptr ? grafikaTopa->Position() : transform().Position();
    preFireTarget = (path->path.GetPointAtDistance(0.0f, EndOfPathInstruction::Stop) - barrel).Normalized();
    preFireRotation = true;
    const Vector3 look = Quaternion::LookRotation(preFireTarget).EulerAngles();
    // Update writes these two angles to the barrel while preFireRotation is set, so they must not
    // still hold the end of the previous turn.
    tweenRotateY = startRotation.y;
    tweenRotateZ = startRotation.z;
    // The barrel may still be swinging back from the last beam; the turn takes over from here.
    rest_.Kill();
    engine().events.Emit(EventName::TurretTurn);

    // Each angle takes the short way round, so a barrel at 350 degrees turning to 10 swings 20.
    const float toY = startRotation.y + DeltaAngle(startRotation.y, look.y);
    const float toZ = startRotation.z + DeltaAngle(startRotation.z, look.z);
    TweenManager& tweens = engine().tweens;
    // Only the y tween starts the beam when it completes; the z tween takes the same time and has
    // no follow-up.
    turnY_ = tweens.Number(tweenRotateY, toY, kTurnSeconds, [this](float v) { tweenRotateY = v; }, &gameObject())
                 .OnComplete([this] { FireBeam(); });
    turnZ_ = tweens.Number(tweenRotateZ, toZ, kTurnSeconds, [this](float v) { tweenRotateZ = v; }, &gameObject());
}

void IceCannonScript::FireBeam() {
    // From here on BeamStep aims the barrel, so Update must stop writing the turn's angles.
    preFireRotation = false;
    const Vector3 origin = transform().Position();
    // Both stay null when no beam can be spawned. The sweep still runs, freezing and icing what it
    // crosses, just without a visible line.
    laserObject = nullptr;
    line = nullptr;
    ObjectPool* sfx = engine().pools.Find(kEffectPool);
    if (sfx != nullptr && frostBeam != nullptr) {
        GameObject& beam = sfx->Spawn(*frostBeam, origin, Quaternion::Identity());
        laserObject = &beam.transform();
        line = beam.GetComponent<LineRenderer>();
    } else {
        engine().log.Write(LogSeverity::Warning, "IceCannonScript",
                           gameObject().Name() + ": no frost beam to show (pool \"SFX\" or template missing)");
    }
    // Tweens the distance over the same laserDuration that BeamStep counts with its own timer; the
    // two have to stay equal for the sweep to cover the path.
    sweep_ = engine().tweens.Number(0.0f, pathLenght, laserDuration, [this](float v) { distanceOnPath = v; },
                                    &gameObject());
    if (laserStart != nullptr) {
        laserStart->transform().SetPosition(origin);
        laserStart->SetActive(true);
    }
    if (laserStartParticles != nullptr) laserStartParticles->Play(kLaserStartAnimation);
    fireLaser = true;
    engine().events.Emit(EventName::FrostBeam);
}

void IceCannonScript::Update() {
    if (preFireRotation && grafikaTopa != nullptr) {
        grafikaTopa->SetEulerAngles({kBarrelTilt, tweenRotateY, tweenRotateZ});
    }
    if (fireLaser) BeamStep();
}

void IceCannonScript::BeamStep() {
    timer += engine().time.DeltaTime();
    // Checked every frame because the list of paths can change while the beam is running.
    const bool pathExists = activeIndex >= 0 && activeIndex < static_cast<int>(pathCreators.size()) &&
                            pathCreators[static_cast<std::size_t>(activeIndex)] != nullptr;
    if (!(laserDuration > timer) || !pathExists) {
        EndBeam();
        return;
    }
    const BezierPath& path = pathCreators[static_cast<std::size_t>(activeIndex)]->path;
    const Vector3 p = path.GetPointAtDistance(distanceOnPath, EndOfPathInstruction::Stop);
    if (grafikaTopa != nullptr) {
        const Vector3 direction = (p - grafikaTopa->Position()).Normalized();
        // With the beam's point exactly on the barrel there is no direction to look in, so the
        // barrel keeps its last rotation.
        if (direction.SqrMagnitude() > 0.0f) {
            // The order of the product matters: the tilt lays the picture flat in its own axes
            // first, then the look rotation points it along the beam.
            grafikaTopa->SetRotation(Quaternion::LookRotation(direction) * Quaternion::Euler(kBarrelTilt, 0.0f, 0.0f));
        }
    }
    if (rotationConstraint != nullptr) {
        rotationConstraint->rotationOffset = {90.0f, 0.0f, 0.0f};
        rotationConstraint->constraintActive = true;
        rotationConstraint->Apply();
    }
    CastBeam(transform().Position(), p);
}

void IceCannonScript::EndBeam() {
    if (rotationConstraint != nullptr) rotationConstraint->constraintActive = false;
    if (grafikaTopa != nullptr) {
        // The handle is kept so that a new turn can stop this swing; otherwise both would move the
        // barrel at once.
        rest_ = engine().tweens.Rotate(grafikaTopa->gameObject(), startRotation, kReturnSeconds, RotateMode::Fast);
    }
    // FireBeam does not reset the timer, so the next beam gets its full duration only through this
    // line.
    timer = 0.0f;
    // The beam may end before its sweep tween does, and a tween left running would overwrite the
    // distance reset below.
    sweep_.Kill();
    distanceOnPath = 0.0f;
    if (laserStart != nullptr) laserStart->SetActive(false);
    fireLaser = false;
    if (laserObject != nullptr) engine().pools.Despawn(kEffectPool, laserObject->gameObject());
    laserObject = nullptr;
    line = nullptr;
}

void IceCannonScript::CastBeam(Vector3 s, Vector3 e) {
    const Vector3 along = e - s;
    const float length = along.Magnitude();
    // A beam of no length has no direction to cast along, but the line is still updated.
    if (length > 0.0f) {
        // The pool name doubles as the tag of the balls on the turret's track, which leaves balls
        // of other tracks out.
        const std::string_view ballTag = ballManager != nullptr ? std::string_view(ballManager->poolName) : kDefaultBallTag;
        std::array<RayHit, kMaxBeamHits> hits{};
        const int count = engine().physics.Raycast(s, along, length, hits);
        for (int i = 0; i < count; ++i) {
            GameObject* hit = hits[static_cast<std::size_t>(i)].object;
            if (hit == nullptr) continue;
            // One beam freezes the cannon once, however long it lies across it.
            if (hit->CompareTag(kPlayerTag) && !playerHit) {
                playerHit = true;
                engine().events.Emit(EventName::FreezePlayer);
            }
            // Spares the ball handled last from being processed again on each frame. Only one ball
            // is remembered, so two balls under the ray take turns here, and the checks in
            // PutIceOn decide whether either can still be iced.
            if (hit != previusHit.Get() && hit->CompareTag(ballTag)) {
                PutIceOn(*hit);
                previusHit = ObjectRef(hit);
            }
        }
    }
    if (line != nullptr) {
        line->SetPositionCount(2);
        line->SetPosition(0, s);
        line->SetPosition(1, e);
        // A beam 12 units long with a textureLengthScale of 3 repeats the texture 4 times, so the
        // pattern keeps its size while the beam's length changes.
        line->textureScale = {length / textureLengthScale, 1.0f};
        line->textureOffset.x -= engine().time.DeltaTime() * textureScrollSpeed;
    }
}

void IceCannonScript::PutIceOn(GameObject& ball) {
    if (ballManager == nullptr || ballSpawner == nullptr) return;
    const int index = ballManager->FindIndexOfBall(&ball);
    // Rejects a ball that is not in this chain before the index is cast to an unsigned type.
    if (!ballManager->CheckIndexValidyOnList(index)) return;
    BallMovement* movement = ballManager->scriptBallList[static_cast<std::size_t>(index)];
    // Only a ball with health 1 and no ice goes on; the black material is ruled out separately
    // below.
    if (movement == nullptr || movement->health != 1 || movement->hasIce) return;
    if (movement->material != nullptr && movement->material->Name() == kBlackBallMaterial) return;
    // Levels count from 1 and the array from 0, so level 1 uses entry 0.
    ballSpawner->SpawnIce(ballSpawner->arrayOfIceLevelTransforms[0], 1, *movement, ball);
    if (iceHitTransform != nullptr) iceHitTransform->SetPosition(ball.transform().Position());
    if (iceHitParticles != nullptr) iceHitParticles->Play(kIceHitAnimation);
    engine().events.Emit(EventName::FreezeMineHit);
}

}  // namespace vortex
