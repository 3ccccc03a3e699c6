/*
 * Keeps the aim guide choice in the save file alone: a toggle writes the opposite of the stored
 * value, and the picture is then chosen by reading it back.
 */
#include "menus/AimGuideSwitch.h"

#include "platform/core/Engine.h"
#include "platform/save/SaveFile.h"
#include "platform/ui/UIImage.h"

namespace vortex {

// A missing key counts as on, so the first toggle of a new save stores false.
bool AimGuideSwitch::IsOn(const SaveFile& save) { return save.LoadBool(kAimGuideKey, true); }

void AimGuideSwitch::Start() { ShowChoice(); }

void AimGuideSwitch::Toggle() {
    SaveFile& save = engine().Save();
    save.SaveBool(kAimGuideKey, !IsOn(save));
    ShowChoice();
}

void AimGuideSwitch::ShowChoice() {
    if (picture) picture->picture = IsOn(engine().Save()) ? "AimOnIcon" : "AimOffIcon";
}

}  // namespace vortex
