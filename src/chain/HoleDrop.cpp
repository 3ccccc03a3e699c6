#include "chain/HoleDrop.h"

#include "chain/BallManager.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/path/PathCreator.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Renderer.h"
#include "wiring/EventName.h"

#include <algorithm>
#include <cmath>

namespace vortex {

namespace {

// The copy turns one and a quarter times round the hole's centre as it falls.
constexpr float kTurns = 1.25f;

}  // namespace

void HoleDrop::Start() {
    engine().events.Subscribe(EventName::KrajStaze, [this] { OnKrajStaze(); });
}

Vector3 HoleDrop::PositionAt(Vector3 hole, Vector3 from, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The circle tightens faster towards the end, as if the pull grew.
    const float radius = kStartRadius * (1.0f - t) * (1.0f - 0.4f * t);
    const float angle = std::atan2(from.z, from.x) + kTurns * 2.0f * kPi * t;
    return {hole.x + radius * std::cos(angle), hole.y, hole.z + radius * std::sin(angle)};
}

float HoleDrop::ScaleAt(float t) { return 1.0f + (kEndScale - 1.0f) * std::clamp(t, 0.0f, 1.0f); }

void HoleDrop::OnKrajStaze() {
    if (!ballManager || !dropTemplate || !ballManager->pathCreator) return;
    EventBus& events = engine().events;
    if (events.GetIndexedInt(EventName::KrajStaze, "brojStaze") != ballManager->brojStaze) return;
    const GameObject* ball = events.GetIndexedObject(EventName::KrajStaze, "objectOnEndPath");
    const Renderer* look = ball ? ball->GetComponent<Renderer>() : nullptr;
    if (!look) return;
    // It comes in along the last stretch of the track.
    const BezierPath& path = ballManager->pathCreator->path;
    const Vector3 hole = path.EndPoint();
    Vector3 from = path.GetPointAtDistance(std::max(0.0f, path.Length() - 1.0f), EndOfPathInstruction::Stop) - hole;
    from.y = 0.0f;
    from = from.Magnitude() > 1e-4f ? from.Normalized() : Vector3{1.0f, 0.0f, 0.0f};

    ObjectPool* pool = engine().pools.Find(kPoolName);
    // A rush of balls into the hole shows as many falls as the pool holds; it never grows in play.
    if (!pool || pool->CountSpawned() >= pool->CountInstances()) return;
    GameObject& drop = pool->Spawn(*dropTemplate, PositionAt(hole, from, 0.0f), Quaternion::Identity());
    if (Renderer* picture = drop.GetComponent<Renderer>()) {
        picture->material = look->material;
        picture->sprite = look->sprite;
    }
    drop.transform().SetLocalScale(Vector3::One());
    StartRoutine(Fall(ObjectRef(&drop), hole, from));
}

Routine HoleDrop::Fall(ObjectRef drop, Vector3 hole, Vector3 from) {
    float elapsed = 0.0f;
    while (GameObject* object = drop.Get()) {
        const float t = elapsed / kSeconds;
        if (t >= 1.0f) {
            engine().pools.Despawn(kPoolName, *object);
            co_return;
        }
        object->transform().SetPosition(PositionAt(hole, from, t));
        const float s = ScaleAt(t);
        object->transform().SetLocalScale({s, s, s});
        co_await WaitFrame{};
        elapsed += engine().time.DeltaTime();
    }
}

}  // namespace vortex
