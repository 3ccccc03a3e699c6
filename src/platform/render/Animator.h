// Named animations of a scene object (a question mark's vanishing, the portal's pulse). The game
// plays and resets them; the front end reads which one runs and for how long.
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace vortex {

class Animator : public Component {
public:
    /// Starts the named animation from its beginning.
    void Play(std::string_view name);
    /// Back to the resting pose (no animation running).
    void Rebind();

    const std::string& Current() const { return current_; }
    bool IsPlaying() const { return !current_.empty(); }
    /// Real seconds since the current animation started.
    double Elapsed() const;
    /// Times Play was called (for tests and effects that pulse per play).
    int PlayCount() const { return playCount_; }

private:
    std::string current_;
    double startedAt_ = 0.0;
    int playCount_ = 0;
};

}  // namespace vortex
