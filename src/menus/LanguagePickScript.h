// One choice of the settings' language row: a flag button named exactly like the language it picks
// ("German"). A click announces the language; the settings holder saves and applies it.
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace vortex {

class LanguagePickScript : public Component {
public:
    /// The choice's own object name: the language it picks.
    std::string parentName;

    /// Takes the object's name and binds itself to the object's UIButton.
    void Awake() override;
    /// Sets "LanguageChanged" to parentName and emits it.
    void IndividualLanguageClicked();
};

}  // namespace vortex
