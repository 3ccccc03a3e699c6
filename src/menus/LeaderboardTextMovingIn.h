// Slides the victory screen's leaderboard line into its place each time it appears. The tween runs
// on real time, so it moves on the paused panel.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace vortex {

class LeaderboardTextMovingIn : public Component {
public:
    /// Where the line comes to rest, relative to its parent.
    Vector3 target{0.0f, -30.0f, 0.0f};
    /// Seconds the slide takes.
    static constexpr float kSlideSeconds = 2.0f;

    void OnEnable() override;
};

}  // namespace vortex
