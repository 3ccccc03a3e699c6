// The "watch" button of the victory card and of a won level's card in the level grid: a press emits
// "WatchRun" with the level's number, and the program plays that level's kept run.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class WatchRunButton : public Component {
public:
    /// The level whose kept run the button plays (0: none; the press then does nothing).
    int level = 0;

    /// Binds itself to the object's UIButton.
    void Awake() override;
    void ButtonClicked();
};

}  // namespace vortex
