// The score line of the level's panel: each time it is shown it asks the score keeper to write the
// level's current score into it.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class ScoreDisplayOnPauseMenuCanvas : public Component {
public:
    /// Emits "ScoreDisplayOnPauseMenuCanvasActivated".
    void OnEnable() override;
};

}  // namespace vortex
