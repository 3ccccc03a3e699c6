/*
 * Shows the scene's build index as the level number and, while enabled, supplies it to translated
 * texts.
 */
#include "scoring/LevelNameHUD.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/UIText.h"

namespace vortex {

void LevelNameHUD::OnEnable() {
    // Joining comes first, so the translation pass that follows can already get the number from
    // here.
    engine().localisation.AddParameterProvider(*this);
    engine().localisation.LocalizeAll();
}

void LevelNameHUD::OnDisable() { engine().localisation.RemoveParameterProvider(*this); }

void LevelNameHUD::Start() {
    if (!levelNameDisplayHUD) {
        engine().log.Write(LogSeverity::Warning, "LevelNameHUD", "no text to show the level number in");
        return;
    }
    stringBuilder = std::to_string(scene().BuildIndex());
    levelNameDisplayHUD->SetText(stringBuilder);
}

// Reads the scene rather than stringBuilder, so it can answer before Start has run.
std::optional<std::string> LevelNameHUD::GetParameterValue(std::string_view name) const {
    if (name != kLevelNumberParameter) return std::nullopt;
    return std::to_string(scene().BuildIndex());
}

}  // namespace vortex
