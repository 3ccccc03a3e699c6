// Shows the freeze on the cannon: while the player is frozen the cannon's renderer draws the iced
// turret, and the regular one again when the freeze runs out. It only listens.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Renderer.h"

namespace vortex {

class CannonFreezeAnimation : public Component {
public:
    /// The cannon as shown while frozen.
    Sprite frozenCannon = Sprite::FrozenCannon;
    /// The cannon as normally shown.
    Sprite regularCannon = Sprite::Cannon;
    /// The renderer that shows the cannon.
    Renderer* currentCannon = nullptr;

    void Start() override;

    /// True while the cannon is drawn frozen.
    bool ShowsFrozen() const { return currentCannon && currentCannon->sprite == frozenCannon; }

    // The picture follows the last event: the first unfreeze restores the regular cannon even
    // when a later freeze is still running.
    void OnFreezePlayer() { Show(frozenCannon); }
    void OnUnfreezePlayer() { Show(regularCannon); }

private:
    void Show(Sprite picture) {
        if (currentCannon) currentCannon->sprite = picture;
    }
};

}  // namespace vortex
