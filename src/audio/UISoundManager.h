// The interface's sounds: a click for every button, a cash chime for rewards and purchases, and a
// soft refusal when the player asks for something the game cannot do.
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace vortex {

class UISoundManager : public Component {
public:
    /// Sound group of a click.
    std::string buttonSound;
    /// Sound group of a reward or a purchase.
    std::string chaChingSound;

    void Start() override;

private:
    void PlayIfSoundOn(std::string_view sound);
};

}  // namespace vortex
