// A plain button that picks a world by the name it shows, without asking whether the world is open
// (a shortcut for menus that only list open worlds).
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class UIText;

class WorldButton : public Component {
public:
    /// The world name the button picks.
    UIText* worldNameText = nullptr;

    /// Binds itself to the object's UIButton.
    void Awake() override;
    /// Sets "PickedWorld" to the shown world name and emits it.
    void ButtonClicked();
};

}  // namespace vortex
