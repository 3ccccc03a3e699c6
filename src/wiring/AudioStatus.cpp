/*
 * Gives each thread its own four audio flags; their starting values are repeated in Reset and must
 * match.
 */
#include "wiring/AudioStatus.h"

namespace vortex {

thread_local bool AudioStatus::soundOn = true;
thread_local bool AudioStatus::musicOn = true;
thread_local bool AudioStatus::dramaticMusicOn = false;
thread_local bool AudioStatus::heartBeatOn = false;

void AudioStatus::Reset() {
    soundOn = true;
    musicOn = true;
    dramaticMusicOn = false;
    heartBeatOn = false;
}

}  // namespace vortex
