/*
 * Spins a hole's picture with one endless tween and keeps two agitation values that are copied
 * into the hole's material. Enabling starts the spin; starting takes the material, subscribes to
 * the two events and writes the calm values. After that each event changes both fields first and
 * then writes them out.
 */
#include "audio/RotateBlackHole.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "wiring/EventName.h"

namespace vortex {

namespace {
// One full turn every ten seconds of play.
constexpr float kSpinSeconds = 10.0f;
const Vector3 kSpinTarget{90.0f, 360.0f, 0.0f};
constexpr float kCalmShake = 0.0f;
constexpr float kCalmDistortion = 0.2f;
constexpr float kShakeStep = 1.0f;
constexpr float kDistortionStep = 0.2f;
}  // namespace

void RotateBlackHole::OnEnable() {
    if (alreadyRotating) return;
    if (!blackHoleTransform) {
        engine().log.Write(LogSeverity::Warning, "RotateBlackHole", gameObject().Name() + ": no picture to spin");
        return;
    }
    // Endless, linear and in scaled time: the hole stands still while the game is paused.
    engine()
        .tweens.Rotate(blackHoleTransform->gameObject(), kSpinTarget, kSpinSeconds, RotateMode::Beyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    // Set only once the tween exists: a second enable adds no second spin, while an enable that
    // found no picture can be tried again.
    alreadyRotating = true;
}

void RotateBlackHole::Start() {
    if (const Renderer* renderer = gameObject().GetComponent<Renderer>()) mat = renderer->material;
    if (!mat)
        engine().log.Write(LogSeverity::Warning, "RotateBlackHole", gameObject().Name() + ": no material to agitate");
    EventBus& events = engine().events;
    events.Subscribe(EventName::KrajStaze, [this] { OnKrajStaze(); });
    events.Subscribe(EventName::LongRewind, [this] { OnLongRewind(); });
    shakeSpeed = kCalmShake;
    distortionSpeed = kCalmDistortion;
    WriteToMaterial();
}

// Any track's ball counts: every hole of the level grows restless together.
void RotateBlackHole::OnKrajStaze() {
    // The steps add up from ball to ball: three balls after calm give a shake of 3.0 and a
    // distortion of 0.8.
    shakeSpeed += kShakeStep;
    distortionSpeed += kDistortionStep;
    WriteToMaterial();
}

void RotateBlackHole::OnLongRewind() {
    shakeSpeed = kCalmShake;
    distortionSpeed = kCalmDistortion;
    WriteToMaterial();
}

void RotateBlackHole::WriteToMaterial() {
    // Without a material the fields still change; only the write is skipped.
    if (!mat) return;
    mat->SetFloat("_DistortAmount", distortionSpeed);
    mat->SetFloat("_ShakeUvSpeed", shakeSpeed);
}

}  // namespace vortex
