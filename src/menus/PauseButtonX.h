// The close button of the level's panel: on the pause menu it resumes the game; on the rewind offer
// after a first loss it declines the rewind, which leads to the defeat screen.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class PauseButtonX : public Component {
public:
    /// True while the panel is the rewind offer: the button then declines the rewind.
    bool gameIsLost = false;

    /// Binds itself to its object's UIButton.
    void Awake() override;
    /// Emits "PauseButton" (resume) or, on the rewind offer, "SkippedRewind"; never both.
    void PauseButtonXClicked();
};

}  // namespace vortex
