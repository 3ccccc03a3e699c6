// The bomb's explosion on screen: wherever a bomb ball hits a chain, an explosion effect appears
// at the struck ball and clears itself away a moment later. The chain's side of the bomb (which
// balls go) is handled by the track.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class Prefab;

class SpawnBombEffect : public Component {
public:
    /// The explosion effect, spawned from the pool "SFX"; it returns itself there.
    const Prefab* bombEffectTemplate = nullptr;

    void Start() override;

    /// Shows one explosion at the chain ball named by the "BombHitTrack" payload.
    void OnBombHitTrack();
};

}  // namespace vortex
