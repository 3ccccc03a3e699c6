// Follows the events that end a level's run. The victory screen ends it won. A loss ends it lost
// once the player turns down the rewind, or at once when the rewind was already used; taking the
// rewind (a video or gems) lifts the loss and the level plays on.
#pragma once

#include "replay/ReplayRun.h"

#include <array>
#include <string_view>

namespace vortex {

class RunEndWatch {
public:
    /// The events OnEvent needs to hear.
    static const std::array<std::string_view, 6>& Events();

    void OnEvent(std::string_view name);

    /// The run is over: won, or lost for good.
    bool Ended() const { return ended_; }
    /// The victory screen showed or the level was lost at least once (whether or not the rewind
    /// was taken after).
    bool LevelEnded() const { return ended_ || lostOnce_; }
    /// Won, else lost while a loss stands (for good or still offering the rewind), else unfinished.
    /// A loss in the frame of a win does not count: the win beats it.
    RunResult Result() const { return won_ ? RunResult::Won : lost_ ? RunResult::Lost : RunResult::Unfinished; }

private:
    bool won_ = false;
    bool lost_ = false;
    bool lostOnce_ = false;
    bool ended_ = false;
};

}  // namespace vortex
