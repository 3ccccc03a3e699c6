// The sounds and songs a game hands its mixer: the names it will ask for and how to make each. A
// mixer that makes them in the background (the desktop's) calls the Make functions on a worker
// thread, one at a time; the names are read once, when the library is handed over.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

#include <string>
#include <string_view>
#include <vector>

namespace vortex {

class SoundLibrary {
public:
    SoundLibrary() = default;
    virtual ~SoundLibrary() = default;
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    /// Every sound group, in the order they are best made.
    virtual std::vector<std::string> SoundGroups() const = 0;
    /// The variations of one of those groups.
    virtual std::vector<AudioClip> MakeSoundGroup(std::string_view name) = 0;
    /// Voices and loudness of one of those groups in the mix.
    virtual SoundGroupSettings SettingsOf(std::string_view name) const = 0;

    /// Every playlist; a song is made when it is first asked for.
    virtual std::vector<std::string> Playlists() const = 0;
    /// The clips of one of those playlists in the colours of a world (1 to 4).
    virtual std::vector<AudioClip> MakePlaylist(std::string_view name, int world) = 0;
};

}  // namespace vortex
