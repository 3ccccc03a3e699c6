// Easing curves of the tweens: how an animation's progress (0 at the start, 1 at the end) is bent
// over its time, so a star flight can start fast and settle, a bar can bounce, a spin stays linear.
#pragma once

namespace vortex {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

/// Number of eases, for tables that walk them all (Linear is 0, InOutBounce the last).
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// Eased progress for time fraction t. t is clamped to [0, 1]; the result is exactly 0 at 0 and
/// exactly 1 at 1. Back and Elastic leave [0, 1] in between (overshoot).
float EvaluateEase(Ease ease, float t);

}  // namespace vortex
