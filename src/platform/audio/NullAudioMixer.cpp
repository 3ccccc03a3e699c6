/*
 * Keeps only the names of registered groups and playlists, so the Has queries can answer while the
 * clips themselves are dropped.
 */
#include "platform/audio/NullAudioMixer.h"

namespace vortex {

void NullAudioMixer::AddSoundGroup(std::string_view name, std::vector<AudioClip>, SoundGroupSettings) {
    // A repeated name leaves the set unchanged.
    groups_.emplace(name);
}

bool NullAudioMixer::HasSoundGroup(std::string_view name) const { return groups_.find(name) != groups_.end(); }

void NullAudioMixer::AddPlaylist(std::string_view name, std::vector<AudioClip>) { playlists_.emplace(name); }

bool NullAudioMixer::HasPlaylist(std::string_view name) const {
    return playlists_.find(name) != playlists_.end();
}

}  // namespace vortex
