#include "cannon/CanBall.h"

#include "cannon/Cannon.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/Mathf.h"
#include "wiring/EventName.h"

#include <array>
#include <string_view>
#include <utility>

namespace vortex {

namespace {

constexpr std::string_view kShotPool = "Djule";
constexpr std::string_view kRegularTag = "Djule";
constexpr std::string_view kBombTag = "Bomb";
constexpr std::string_view kPaintTag = "Paint";
constexpr std::string_view kPowerUpTag = "PowerUp";
constexpr std::string_view kObstacleTag = "Obstacle";

// Shots recognise only these two track tags, so every track's pool is named with one of them.
bool IsChainBall(const GameObject& other) {
    return other.CompareTag("KuglaNaStazi1") || other.CompareTag("KuglaNaStazi2");
}

// Which power-up a field pick-up gives, by the pick-up's exact name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kPickUpEvents{{
    {"PausePowerUp", EventName::PausePowerUpActivated},
    {"BombPowerUp", EventName::BombPowerUpActivated},
    {"ReversePowerUp", EventName::ReversePowerUpActivated},
    {"PaintPowerUp", EventName::PaintPowerUpActivated},
    {"LighteningPowerUp", EventName::LightiningPowerUpActivated},
}};

}  // namespace

bool CanBall::StopsAt(const GameObject& shot, const GameObject& other) {
    if (other.CompareTag(kObstacleTag)) return true;
    if (IsChainBall(other)) return shot.CompareTag(kRegularTag) || shot.CompareTag(kBombTag) || shot.CompareTag(kPaintTag);
    return shot.CompareTag(kRegularTag) && other.CompareTag(kPowerUpTag);
}

Cannon* CanBall::FindCannon() {
    if (!cannon_) {
        if (GameObject* top = scene().Find("Top")) cannon_ = top->GetComponent<Cannon>();
    }
    return cannon_;
}

void CanBall::MoveCanBall() {
    if (!firedCanBall) return;
    const Vector3 p = transform().Position();
    positionX = p.x;
    positionZ = p.z;
    StopCanBallOutOfView();
    // The step still runs in the frame in which the ball was dropped; it is off by then anyway.
    const float step = speedCanBall * engine().time.DeltaTime();
    transform().SetPosition(MoveTowards(p, targetCanBall, step));
}

void CanBall::StopCanBallOutOfView() {
    // The bounds are the cannon's half view sizes around the camera's centre (the world origin
    // on every level); without a cannon the camera's own sizes serve.
    const Camera& camera = engine().camera;
    float halfWidth = camera.ViewWidth() * 0.5f;
    float halfHeight = camera.ViewHeight() * 0.5f;
    if (const Cannon* cannon = FindCannon()) {
        halfWidth = cannon->screenWidth;
        halfHeight = cannon->screenHeight;
    }
    const float x = positionX - camera.Center().x;
    const float z = positionZ - camera.Center().z;
    if (x > halfWidth || x < -halfWidth || z > halfHeight || z < -halfHeight) DespawnCanBall();
}

void CanBall::DespawnCanBall() {
    firedCanBall = false;
    engine().pools.Despawn(kShotPool, gameObject());
}

void CanBall::OnTriggerEnter(GameObject& other) {
    // A ball still on the cannon touches nothing: a chain, wall or pick-up passing near the cannon
    // would otherwise take the loaded or waiting ball away from under the player, and the cannon
    // would go on holding a ball that is back in its pool.
    if (!firedCanBall) return;
    const GameObject& self = gameObject();
    EventBus& events = engine().events;

    if (self.CompareTag(kRegularTag) && other.CompareTag(kPowerUpTag)) {
        DespawnCanBall();
        events.Emit(EventName::PowerUpActivated);
        for (const auto& [pickUp, event] : kPickUpEvents) {
            if (other.Name() == pickUp) {
                events.Emit(event);
                break;
            }
        }
        return;
    }
    if (self.CompareTag(kBombTag) && IsChainBall(other)) {
        DespawnCanBall();
        events.SetValue(EventName::BombHitTrack, &other);
        events.Emit(EventName::BombHitTrack);
        return;
    }
    if (self.CompareTag(kPaintTag) && IsChainBall(other)) {
        DespawnCanBall();
        events.SetValue(EventName::PaintHitTrack, &other);
        events.Emit(EventName::PaintHitTrack);
        return;
    }
    if (self.CompareTag(kRegularTag) && IsChainBall(other)) {
        // The listeners read this ball's position and colour during the emit, so it stays in
        // place until the emit returns.
        events.SetIndexedDataGroup(EventName::CanBallHit, {{"CanBall", &gameObject()}, {"hitGameObject", &other}});
        events.Emit(EventName::CanBallHit);
        DespawnCanBall();
        return;
    }
    if (other.CompareTag(kObstacleTag)) {
        events.Emit(EventName::HitWall);
        DespawnCanBall();
    }
}

}  // namespace vortex
