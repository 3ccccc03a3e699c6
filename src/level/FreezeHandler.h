// Ends the cannon's freezes: each freezing hit schedules its own thaw 2.5 seconds later, so a
// freeze that begins while another is under way does not extend it.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

namespace vortex {

class FreezeHandler : public Component {
public:
    void Start() override;

    /// Schedules "UnfreezePlayer" 2.5 seconds of game time from now.
    void OnFreezePlayer();

private:
    Routine UnfreezeAfterDelay();
};

}  // namespace vortex
