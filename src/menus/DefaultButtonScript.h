// The script of most buttons of the interface: a press emits the event named after the button's own
// scene object ("BombButton", "PlayButton", ...), so the components that care listen for that name.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class DefaultButtonScript : public Component {
public:
    /// Binds itself to the object's UIButton.
    void Awake() override;
    /// Emits the event named after the button's object.
    void ButtonClicked();
};

}  // namespace vortex
