/*
 * Plays the gem flight with a single gem object that is reused for each video. The handler records
 * the button's position, and a frame later FlyGem resets the gem and starts three tweens side by
 * side. They are unscaled so that they run while the time scale is 0.
 */
#include "economy/SpawnAndMoveGem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "wiring/EventName.h"

namespace vortex {

void SpawnAndMoveGem::Start() {
    if (!spawnedGemTransform) spawnedGemTransform = spawnedGem;
    engine().events.Subscribe(EventName::WatchedShopVideo, [this] { OnWatchedShopVideo(); });
}

void SpawnAndMoveGem::OnWatchedShopVideo() {
    if (!spawnedGem || !targetLocation || !shopWatchAdButton) return;
    gemStartLocation = shopWatchAdButton->transform().Position();
    StartOwnRoutine(FlyGem());
}

Routine SpawnAndMoveGem::FlyGem() {
    co_await WaitFrame{};
    const Vector3 target = targetLocation->transform().Position();
    GameObject& gem = *spawnedGem;
    gem.SetActive(true);
    // The previous flight left the gem at the target, so place, size and turn are reset before it
    // moves again.
    gem.transform().SetPosition(gemStartLocation);
    gem.transform().SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    gem.transform().SetLocalEulerAngles(Vector3::Zero());
    TweenManager& tweens = engine().tweens;
    tweens.Move(gem, target, kFlightSeconds).SetUnscaled().OnComplete([this] { spawnedGem->SetActive(false); });
    // Growing to 4 takes 1 s and shrinking back to 1 another, so the gem regains its size as the 2
    // s flight ends. The turn is split the same way.
    tweens.Scale(gem, kGrownScale, kGrowSeconds).SetUnscaled().OnComplete([this] {
        engine().tweens.Scale(*spawnedGem, 1.0f, kGrowSeconds).SetUnscaled();
    });
    tweens.Rotate(gem, Vector3(0.0f, 0.0f, kTurnDegrees), kGrowSeconds).SetUnscaled().OnComplete([this] {
        engine().tweens.Rotate(*spawnedGem, Vector3::Zero(), kGrowSeconds).SetUnscaled();
    });
}

}  // namespace vortex
