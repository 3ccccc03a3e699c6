#include "scoring/SpawnAndMoveStar.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "powerups/PowerUpValues.h"
#include "scoring/SpawnPop.h"
#include "wiring/EventName.h"

namespace vortex {

namespace {
constexpr std::string_view kStarPool = "SFX";
// The star grows to this scale in the first half of the flight and shrinks back in the second.
constexpr float kFlightScale = 4.0f;
constexpr float kHalfFlightSeconds = PowerUpValues::StarSmoothDampDuration * 0.5f;
// The star is a flat picture on the screen canvas, so its spin is about the screen's normal (z):
// half a turn out, half a turn back.
const Vector3 kRestAngles{0.0f, 0.0f, 0.0f};
const Vector3 kSpunAngles{0.0f, 0.0f, 180.0f};
}  // namespace

void SpawnAndMoveStar::Start() {
    if (eventToListen.empty()) {
        engine().log.Write(LogSeverity::Warning, "SpawnAndMoveStar", gameObject().Name() + ": no event to listen to");
        return;
    }
    engine().events.Subscribe(eventToListen, [this] { OnStarEvent(); });
}

void SpawnAndMoveStar::OnStarEvent() {
    Engine& e = engine();
    if (!starTemplate || !starTarget || !cam) {
        e.log.Write(LogSeverity::Warning, "SpawnAndMoveStar", gameObject().Name() + ": missing star, slot or camera");
        return;
    }
    ObjectPool* pool = e.pools.Find(kStarPool);
    if (!pool) {
        e.log.Write(LogSeverity::Warning, "SpawnAndMoveStar", "no pool SFX for the flying star");
        return;
    }

    // The flight starts where the last ball popped. A star won before any pop (flag points, the
    // win's bonuses) starts from the pop spot's default instead.
    const Payload* lastPop = e.events.FindPayload(EventName::SpawnPopParticles);
    if (lastPop && lastPop->Form() == PayloadForm::DataGroup && !lastPop->DataGroup().empty()) {
        lastPopPosition = e.events.GetGroupVector3(EventName::SpawnPopParticles, 0);
    } else if (SpawnPop::instance) {
        lastPopPosition = SpawnPop::instance->locationToSpawnAt;
    }

    // The camera is orthographic and fixed, so flying from the pop's screen point to the slot in
    // screen pixels is the same path as flying over the playfield to the point under the slot; the
    // star lives on the screen canvas so it is drawn above the playfield and the HUD.
    const Vector2 from = cam->WorldToScreen(lastPopPosition);
    const Vector3 start{from.x, from.y, 0.0f};
    const Vector3 target = starTarget->Position();

    GameObject& star = pool->Spawn(*starTemplate, start, Quaternion::Euler(kRestAngles));
    star.transform().SetLocalScale(Vector3::One());  // a reused star may have been cut off mid-flight
    spawnedStar = &star.transform();

    // All three run on real time: a star in flight finishes even while the game is paused.
    TweenManager& tweens = e.tweens;
    GameObject* flying = &star;
    Engine* owner = &e;
    tweens.Move(star, target, PowerUpValues::StarSmoothDampDuration).SetUnscaled().OnComplete([owner, flying] {
        // The grow and spin legs end a frame later; the star is done, so they go with it.
        owner->tweens.KillTweensOf(*flying);
        owner->pools.Despawn(kStarPool, *flying);
        owner->events.Emit(EventName::StarAcquired);
    });
    tweens.Scale(star, kFlightScale, kHalfFlightSeconds).SetUnscaled().OnComplete([owner, flying] {
        owner->tweens.Scale(*flying, 1.0f, kHalfFlightSeconds).SetUnscaled();
    });
    tweens.Rotate(star, kSpunAngles, kHalfFlightSeconds).SetUnscaled().OnComplete([owner, flying] {
        owner->tweens.Rotate(*flying, kRestAngles, kHalfFlightSeconds).SetUnscaled();
    });
}

}  // namespace vortex
