#include "wiring/AudioStatus.h"

namespace vortex {

bool AudioStatus::soundOn = true;
bool AudioStatus::musicOn = true;
bool AudioStatus::dramaticMusicOn = false;
bool AudioStatus::heartBeatOn = false;

void AudioStatus::Reset() {
    soundOn = true;
    musicOn = true;
    dramaticMusicOn = false;
    heartBeatOn = false;
}

}  // namespace vortex
