// The gem counter: shows the player's gem balance when its scene starts and whenever gems are
// added or spent on boosters.
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace vortex {

class UIText;

class GemAmount : public Component {
public:
    static constexpr std::string_view kGemsKey = "gems";

    UIText* gemText = nullptr;

    void Start() override;
    /// Writes the saved balance ("0" when there is none yet).
    void ShowGems();
};

}  // namespace vortex
