// Makes every sound of the game at start-up: short effects for each sound group (pops, chimes,
// thumps, whooshes, ice cracks, fanfares) and three looping pieces of music (normal, dramatic,
// victory), as 16-bit samples from a seed. Pure computation, no device: the same seed always gives
// the same clips, and the game ships no recorded audio.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vortex {

class SoundSynth {
public:
    /// seed picks the noise and the melodies; sampleRate in samples per second.
    explicit SoundSynth(std::uint64_t seed, int sampleRate = AudioClip::kDefaultSampleRate);

    /// The variations of one sound group; empty for a name the game does not use.
    std::vector<AudioClip> MakeSoundGroup(std::string_view group);
    /// The clips of one playlist (each a seamless loop with its bar length set); empty for a name
    /// the game does not use.
    std::vector<AudioClip> MakePlaylist(std::string_view playlist);
    /// The same playlist in the key, tempo and instruments of world 1 to 4 (world 1 is the above).
    std::vector<AudioClip> MakePlaylist(std::string_view playlist, int world);

    /// Voices and loudness of a group in the mix.
    static SoundGroupSettings SettingsOf(std::string_view group);

    /// Makes every sound group and every playlist of the game and registers them in the mixer.
    static void LoadGameAudio(AudioMixer& mixer, std::uint64_t seed);
    /// Only the sound groups (quick: a few milliseconds).
    static void LoadGameSounds(AudioMixer& mixer, std::uint64_t seed);
    /// Only the playlists (the longer part: several seconds of music each).
    static void LoadGameMusic(AudioMixer& mixer, std::uint64_t seed);

private:
    std::uint64_t seed_;
    int sampleRate_;
};

}  // namespace vortex
