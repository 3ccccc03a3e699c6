// The settings switch for the mouse's aim guide: a click flips the saved choice and the button's
// picture (a crosshair, struck through when off). The desktop window reads the same key.
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace vortex {

class SaveFile;
class UIImage;

class AimGuideSwitch : public Component {
public:
    static constexpr std::string_view kAimGuideKey = "AimGuide";

    /// True unless the player switched the guide off.
    static bool IsOn(const SaveFile& save);

    /// The button's picture.
    UIImage* picture = nullptr;

    void Start() override;
    /// Flips the choice and saves it.
    void Toggle();

private:
    void ShowChoice();
};

}  // namespace vortex
