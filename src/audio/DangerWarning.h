// The sound of danger in a level: while the front ball of a chain is on the last stretch before
// its hole, a warning sounds again and again, sooner, higher and louder the nearer it comes, and
// the dramatic music takes over. Once every chain has been pushed back off that stretch for a
// moment, the music it changed goes back to the normal playlist.
#pragma once

#include "platform/core/Component.h"

namespace vortex {

class AudioMixer;
class BallManager;

class DangerWarning : public Component {
public:
    /// World units before the hole at which the danger starts (the vortex starts to glow red there).
    static constexpr float kDangerStretch = 12.0f;
    /// Seconds between warnings: at the start of the stretch and at the hole.
    static constexpr float kSlowestRepeat = 1.1f;
    static constexpr float kFastestRepeat = 0.3f;
    /// Seconds out of danger before the normal music comes back (a chain pushed back and forth
    /// across the line does not flip the music each time).
    static constexpr float kCalmBeforeNormalMusic = 2.0f;

    /// 0 while the track's front ball is farther than the stretch from the hole, rising to 1 at it.
    static float DangerOf(const BallManager& track);
    /// The highest danger of the level's unfinished tracks.
    static float LevelDanger();

    void Start() override;
    void Update() override;

private:
    AudioMixer& Mixer() const;
    void Warn(float danger);

    bool inDanger_ = false;
    bool changedMusic_ = false;
    float untilWarning_ = 0.0f;
    float calm_ = 0.0f;
};

}  // namespace vortex
