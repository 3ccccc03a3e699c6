// The level number at the top of the level HUD, written once when the level starts. It also lends
// the number to translated texts as the parameter "levelNumber" ("Level {levelNumber}" on a panel).
#pragma once

#include "platform/core/Component.h"
#include "platform/i18n/Localisation.h"

#include <optional>
#include <string>
#include <string_view>

namespace vortex {

class UIText;

class LevelNameHUD : public Component, public ParameterProvider {
public:
    /// The name of the parameter this HUD fills.
    static constexpr std::string_view kLevelNumberParameter = "levelNumber";

    /// The HUD text that shows the level number.
    UIText* levelNameDisplayHUD = nullptr;
    /// Scratch text for the number.
    std::string stringBuilder;

    /// Joins the localisation's parameter providers and translates shown texts again, so a text
    /// shown before the HUD woke gets its number.
    void OnEnable() override;
    void OnDisable() override;
    /// Writes the active scene's build index (the level number) in decimal.
    void Start() override;

    /// "levelNumber": the active scene's build index in decimal; nothing for any other name.
    std::optional<std::string> GetParameterValue(std::string_view name) const override;
};

}  // namespace vortex
