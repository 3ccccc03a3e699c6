// The device's back key: on the main menu it steps back through the menu pages or, on the top
// screen, quits; in a running level it opens the pause panel; while paused it leaves for the main
// menu; after a win or a loss it does nothing (the panels have their own buttons).
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class GameObject;

class BackButtonScript : public Component {
public:
    /// The main menu's top screen; none in a level scene.
    GameObject* MainInterface = nullptr;

    void Update() override;
};

}  // namespace vortex
