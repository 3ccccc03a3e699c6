// The level number at the top of the level HUD, written once when the level starts.
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace vortex {

class UIText;

class LevelNameHUD : public Component {
public:
    /// The HUD text that shows the level number.
    UIText* levelNameDisplayHUD = nullptr;
    /// Scratch text for the number.
    std::string stringBuilder;

    /// Writes the active scene's build index (the level number) in decimal.
    void Start() override;
};

}  // namespace vortex
