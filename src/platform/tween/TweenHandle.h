// The game's grip on one running tween: a small value that names the tween by slot and generation,
// so a handle kept after its tween ended (or after the slot went to a newer tween) is recognised as
// stale and ignored. Setters chain: manager.Move(star, target, 2).SetUnscaled().OnComplete(...).
#pragma once

#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace vortex {

class TweenManager;

/// What happens when a loop ends and another follows.
enum class LoopType : std::uint8_t {
    Restart,  // jump back to the start value and play forwards again
    Yoyo,     // play backwards to the start value, then forwards, and so on
};

/// How a rotation tween travels to its target Euler angles.
enum class RotateMode : std::uint8_t {
    Fast,       // the shortest way, by quaternion interpolation; never more than half a turn
    Beyond360,  // each Euler angle runs linearly from the start's angles, so 0 -> 360 is a full turn
};

class TweenHandle {
public:
    /// A handle to no tween: every call does nothing and IsActive() is false.
    TweenHandle() = default;

    /// Curve of the progress (the manager's default ease until set).
    TweenHandle SetEase(Ease ease) const;
    /// Plays count times (1 by default; -1 for ever) with the given kind of loop.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// Waits this long (seconds, on the tween's own clock) before starting; only before it starts.
    TweenHandle SetDelay(float seconds) const;
    /// Runs on real time (goes on while the time scale is 0) instead of scaled time.
    TweenHandle SetUnscaled(bool unscaled = true) const;
    /// Called once, after the final value is applied, after the last loop. Never for endless
    /// loops, a kill, or a target that went away.
    TweenHandle OnComplete(std::function<void()> callback) const;
    /// Called at the end of every loop, after that loop's last value is applied (before OnComplete).
    TweenHandle OnStepComplete(std::function<void()> callback) const;

    /// Ends the tween where it is, without callbacks.
    void Kill() const;
    /// True while the tween runs (or waits out its delay) and its target is still the same spawn.
    bool IsActive() const;

    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}

    TweenManager* manager_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace vortex
