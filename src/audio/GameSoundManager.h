// The sound effects of a level: every effect answers a game event (a pop, a hit, a power-up, a
// win). Chain-reaction chimes are queued and played one after another, each higher than the last,
// so a long reaction rises like a scale instead of piling up in one frame.
#pragma once

#include "platform/core/Component.h"

#include <deque>
#include <string_view>

namespace vortex {

class AudioMixer;

class GameSoundManager : public Component {
public:
    /// Pending chain-sound routines, oldest first; each plays "ChainSound" once at its pitch.
    std::deque<Routine> routineQueue;

    void Start() override;

    /// Plays the sound group named sound when sound effects are on; nothing otherwise.
    void PlaySoundIfSoundOn(std::string_view sound);

    /// The pitch of the chime for chain counter c (2 for the first pop of a closing gap).
    static float ChainSoundPitch(int chainCounter);

private:
    void OnChainTriggered();
    /// Tries to play the chime every frame until the mixer takes it, then waits one more frame.
    Routine ChainSoundRoutine(float pitch);
    /// Runs the queued chain sounds one after another, for ever (ends with the scene).
    Routine ChainSoundCoordinator();

    AudioMixer& Mixer() const;
};

}  // namespace vortex
