/*
 * Turns game events into camera shakes by handing one of two preset names to the camera's shake
 * effect. The subscriptions are made at start, and only when there is an effect to drive.
 */
#include "audio/ShakeHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/CameraShake.h"
#include "wiring/EventName.h"

namespace vortex {

void ShakeHandler::Start() {
    // An effect set from outside wins over the one on this object.
    if (!cameraShake) cameraShake = gameObject().GetComponent<CameraShake>();
    if (!cameraShake) {
        engine().log.Write(LogSeverity::Warning, "ShakeHandler", gameObject().Name() + ": no camera shake to drive");
        // Leaving here means no event is subscribed, so an effect assigned later stays unused.
        return;
    }
    EventBus& events = engine().events;
    events.Subscribe(EventName::FreezePlayer, [this] { ShakeWith(playerHitShakePreset); });
    events.Subscribe(EventName::KrajStaze, [this] { ShakeWith(playerHitShakePreset); });
    events.Subscribe(EventName::BombHitTrack, [this] { ShakeWith(bombHiTrackShakePreset); });
    events.Subscribe(EventName::LightiningHit, [this] { ShakeWith(bombHiTrackShakePreset); });
    events.Subscribe(EventName::BossDied, [this] { ShakeWith(bombHiTrackShakePreset); });
    events.Subscribe(EventName::FrostBombDetonated, [this] { ShakeWith(bombHiTrackShakePreset); });
}

void ShakeHandler::ShakeWith(std::string_view preset) {
    if (cameraShake) cameraShake->Shake(preset);
}

}  // namespace vortex
