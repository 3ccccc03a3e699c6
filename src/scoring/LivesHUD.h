// The player's lives on the level HUD: a heart and the health left, under the score, red once only
// one is left.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class UIText;

class LivesHUD : public Component {
public:
    UIText* text = nullptr;

    void Update() override;

private:
    int shown_ = -1;
};

}  // namespace vortex
