/*
 * Adapts the synthesiser to the SoundLibrary interface, so that a mixer can ask by name for clips
 * that are computed on request. Names come from the lists in SoundGroupName, while clips and
 * settings come from SoundSynth. Registering hands the mixer a new library.
 */
#include "audio/GameSounds.h"

#include "audio/SoundGroupName.h"
#include "audio/SoundSynth.h"
#include "platform/audio/AudioMixer.h"

namespace vortex {

namespace {

// One seed for every run: the game sounds the same each time it starts.
constexpr std::uint64_t kSynthSeed = 20240607;

class GameSounds final : public SoundLibrary {
public:
    std::vector<std::string> SoundGroups() const override {
        // The constants are string views, so the range constructor builds an owning string from
        // each.
        return std::vector<std::string>(SoundGroupName::kAll.begin(), SoundGroupName::kAll.end());
    }
    std::vector<AudioClip> MakeSoundGroup(std::string_view name) override { return synth_.MakeSoundGroup(name); }
    SoundGroupSettings SettingsOf(std::string_view name) const override { return SoundSynth::SettingsOf(name); }

    std::vector<std::string> Playlists() const override {
        return std::vector<std::string>(SoundGroupName::kAllPlaylists.begin(), SoundGroupName::kAllPlaylists.end());
    }
    std::vector<AudioClip> MakePlaylist(std::string_view name, int world) override {
        return synth_.MakePlaylist(name, world);
    }

private:
    // The same seed and rate serve effects and music.
    SoundSynth synth_{kSynthSeed, AudioClip::kDefaultSampleRate};
};

}  // namespace

std::unique_ptr<SoundLibrary> MakeGameSounds() { return std::make_unique<GameSounds>(); }

void RegisterGameSounds(AudioMixer& mixer) { mixer.UseSoundLibrary(MakeGameSounds()); }

}  // namespace vortex
