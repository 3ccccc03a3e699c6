// Lets translated texts show a number the game knows: the booster shop's confirmation line
// "{boughtBoosterAmount}" shows the size of the pack just bought. The scene's one provider is
// reached through LocalizationScript::instance.
#pragma once

#include "platform/core/Component.h"
#include "platform/i18n/Localisation.h"

#include <optional>
#include <string>
#include <string_view>

namespace vortex {

class LocalizationScript : public Component, public ParameterProvider {
public:
    static constexpr std::string_view kBoughtBoosterAmountParameter = "boughtBoosterAmount";

    /// The scene's provider; set when it wakes, cleared when it goes.
    static thread_local LocalizationScript* instance;

    /// The number "{boughtBoosterAmount}" shows (written by the booster shop).
    int boughtBoosterAmount = 0;

    LocalizationScript() = default;
    ~LocalizationScript() override;

    void Awake() override;
    /// Joins the localisation's providers (once) and has every shown text translated again.
    void OnEnable() override;
    void OnDisable() override;

    /// "boughtBoosterAmount" in decimal digits; nothing for any other name.
    std::optional<std::string> GetParameterValue(std::string_view name) const override;
};

}  // namespace vortex
