// The game's way to make sound: named sound groups (a few variations of one effect, a group volume,
// a number of voices) played fire-and-forget with an optional pitch, and named music playlists that
// one player starts, changes, pauses and resumes. The desktop program plugs in a mixer that reaches
// the sound device; headless runs and machines without one use the null mixer, which plays nothing.
//
// What a back end must provide: every call is cheap and safe in any state; a name the mixer does not
// know logs once and does nothing; PlaySound answers truthfully whether the sound started (false for
// an unknown group, with no device, or while every voice of the group is busy).
#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vortex {

class SoundLibrary;

struct SoundGroupSettings {
    /// Loudness of the whole group, 0 to 1 (1 plays the clips as made).
    float volume = 1.0f;
    /// How many sounds of the group may sound at once; a play with every voice busy is refused.
    int voices = 1;
};

class AudioMixer {
public:
    AudioMixer() = default;
    virtual ~AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// True when sound reaches a device.
    virtual bool HasDevice() const = 0;

    // --- sound groups ---

    /// Registers a sound group (or replaces one of that name); each play picks the next variation.
    virtual void AddSoundGroup(std::string_view name, std::vector<AudioClip> variations,
                               SoundGroupSettings settings = {}) = 0;
    /// True when a group of that name was registered.
    virtual bool HasSoundGroup(std::string_view name) const = 0;
    /// Loudness of one group, 0 to 1.
    virtual void SetGroupVolume(std::string_view name, float volume) = 0;
    /// Plays the group once, now, at volume (0 to 1, times the group's) and pitch (1 as made, 2 an
    /// octave up and twice as fast). Answers whether the sound started.
    virtual bool PlaySound(std::string_view group, float pitch = 1.0f, float volume = 1.0f) = 0;
    /// Silences every sound effect that is playing (music goes on).
    virtual void StopAllSounds() = 0;
    /// Loudness of all sound effects, 0 to 1.
    virtual void SetSoundVolume(float volume) = 0;

    // --- music ---

    /// Registers a playlist (or replaces one of that name): its clips play in order and loop.
    virtual void AddPlaylist(std::string_view name, std::vector<AudioClip> clips) = 0;
    /// True when a playlist of that name was registered.
    virtual bool HasPlaylist(std::string_view name) const = 0;
    /// Makes the playlist current and plays its first clip from the start (unless paused).
    virtual void StartPlaylist(std::string_view name) = 0;
    /// Makes the playlist current. playFirstClipNow: its first clip starts at once (a short
    /// cross-fade); otherwise the music playing now ends its bar (or clip) and the new one follows.
    virtual void ChangePlaylist(std::string_view name, bool playFirstClipNow) = 0;
    /// Name of the current playlist (the one asked for last); empty before any.
    virtual std::string CurrentPlaylistName() const = 0;
    /// Holds the music where it is.
    virtual void PauseMusic() = 0;
    /// Goes on from where the music was held.
    virtual void UnpauseMusic() = 0;
    virtual bool IsMusicPaused() const = 0;
    /// Ends the music; the current playlist is forgotten.
    virtual void StopMusic() = 0;
    /// Loudness of the music, 0 to 1.
    virtual void SetMusicVolume(float volume) = 0;
    /// Plays the playlists in the colours of a world (1 to 4) from now on; a mixer with one set
    /// of music ignores it.
    virtual void UseMusicOfWorld(int /*world*/) {}

    // --- the game's own sounds ---

    /// Takes the game's sounds and songs to make (once, before they are first asked for). A mixer
    /// may make them later, in the background: a sound of the library asked for meanwhile plays as
    /// soon as it is made, a song starts when it is. A mixer without a device ignores it.
    virtual void UseSoundLibrary(std::unique_ptr<SoundLibrary> /*library*/) {}
};

}  // namespace vortex
