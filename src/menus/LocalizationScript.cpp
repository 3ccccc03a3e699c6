/*
 * Registers itself with the localisation service while enabled and answers its requests for the
 * booster amount.
 */
#include "menus/LocalizationScript.h"

#include "platform/core/Engine.h"

namespace vortex {

thread_local LocalizationScript* LocalizationScript::instance = nullptr;

LocalizationScript::~LocalizationScript() {
    // A newer object may have taken over instance in Awake, so only the current holder clears it.
    if (instance == this) instance = nullptr;
}

void LocalizationScript::Awake() { instance = this; }

void LocalizationScript::OnEnable() {
    Localisation& localisation = engine().localisation;
    if (!localisation.HasParameterProvider(*this)) localisation.AddParameterProvider(*this);
    // Runs after registration so that the retranslated texts can obtain the number.
    localisation.LocalizeAll();
}

void LocalizationScript::OnDisable() { engine().localisation.RemoveParameterProvider(*this); }

std::optional<std::string> LocalizationScript::GetParameterValue(std::string_view name) const {
    if (name == kBoughtBoosterAmountParameter) return std::to_string(boughtBoosterAmount);
    return std::nullopt;
}

}  // namespace vortex
