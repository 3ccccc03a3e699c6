// The SDL_mixer back end on SDL's dummy audio device: a sound asked for before its group is made
// is played once it is, and songs are made only once a frame is shown and one is asked for.
#include "SdlAudioMixer.h"

#include "audio/GameSounds.h"
#include "audio/SoundGroupName.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace vortex {
namespace {

// Calls check every 10 ms until it holds or seconds pass.
template <class Check>
bool Eventually(Check check, double seconds = 20.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (check()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return check();
}

TEST(SdlAudioMixer, SoundsAskedForEarlyPlayAndSongsWaitForTheFirstFrame) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    {
        Log log;
        log.SetSink({});
        auto mixer = CreateSdlAudioMixer(log);
        ASSERT_TRUE(mixer->HasDevice());
        RegisterGameSounds(*mixer);
        // The last group made: surely not ready yet, and the play is kept rather than refused.
        const std::string_view late = SoundGroupName::kAll.back();
        EXPECT_TRUE(mixer->PlaySound(late));
        EXPECT_FALSE(mixer->PlaySound("NoSuchGroup"));
        mixer->StartPlaylist(SoundGroupName::NormalGamePlayList);
        EXPECT_EQ(mixer->CurrentPlaylistName(), SoundGroupName::NormalGamePlayList);

        // Sounds get made; without a frame shown no song does.
        ASSERT_TRUE(Eventually([&] { return mixer->HasSoundGroup(late); }));
        EXPECT_GT(Mix_Playing(-1), 0) << "the early play started once its group was ready";
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(mixer->HasPlaylist(SoundGroupName::NormalGamePlayList));

        AfterFrameShown(*mixer);
        EXPECT_TRUE(Eventually([&] { return mixer->HasPlaylist(SoundGroupName::NormalGamePlayList); }));
        // Only the song asked for is made.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(mixer->HasPlaylist(SoundGroupName::VictoryPlayList));
    }
    SDL_Quit();
}

// A level of another world asks for its music: the songs already made are made again in that
// world's key and voices, and a song asked for later is made in it at once.
TEST(SdlAudioMixer, AnotherWorldsLevelRemakesTheSongsInItsOwnKey) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    {
        Log log;
        log.SetSink({});
        auto mixer = CreateSdlAudioMixer(log);
        ASSERT_TRUE(mixer->HasDevice());
        RegisterGameSounds(*mixer);
        AfterFrameShown(*mixer);
        mixer->StartPlaylist(SoundGroupName::NormalGamePlayList);
        ASSERT_TRUE(Eventually([&] { return WorldOfSong(*mixer, SoundGroupName::NormalGamePlayList) == 1; }));

        mixer->UseMusicOfWorld(3);
        EXPECT_TRUE(Eventually([&] { return WorldOfSong(*mixer, SoundGroupName::NormalGamePlayList) == 3; }));
        EXPECT_EQ(mixer->CurrentPlaylistName(), SoundGroupName::NormalGamePlayList) << "the song plays on";
        mixer->StartPlaylist(SoundGroupName::VictoryPlayList);
        EXPECT_TRUE(Eventually([&] { return WorldOfSong(*mixer, SoundGroupName::VictoryPlayList) == 3; }));

        // Back to world 1 before the remake of world 3 is asked for again: no song is left behind.
        mixer->UseMusicOfWorld(1);
        EXPECT_TRUE(Eventually([&] {
            return WorldOfSong(*mixer, SoundGroupName::NormalGamePlayList) == 1 &&
                   WorldOfSong(*mixer, SoundGroupName::VictoryPlayList) == 1;
        }));
    }
    SDL_Quit();
}


// A library of two made-up names: the back end plays whatever it is handed, sounds and songs it
// has never heard of, and a sound asked for while its group is still being made waits for it.
class TwoSoundLibrary final : public SoundLibrary {
public:
    explicit TwoSoundLibrary(std::atomic<bool>& open) : open_(open) {}
    std::vector<std::string> SoundGroups() const override { return {"Ping"}; }
    std::vector<AudioClip> MakeSoundGroup(std::string_view) override {
        while (!open_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return {Tone(0.2f)};
    }
    SoundGroupSettings SettingsOf(std::string_view) const override { return {0.5f, 2}; }
    std::vector<std::string> Playlists() const override { return {"Hum"}; }
    std::vector<AudioClip> MakePlaylist(std::string_view, int) override { return {Tone(1.0f)}; }

private:
    static AudioClip Tone(float seconds) {
        AudioClip clip;
        clip.samples.resize(static_cast<std::size_t>(seconds * static_cast<float>(clip.sampleRate)), 2000);
        return clip;
    }
    std::atomic<bool>& open_;
};

TEST(SdlAudioMixer, PlaysTheSoundsOfTheLibraryItIsHandedAndNoOthers) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    {
        Log log;
        log.SetSink({});
        auto mixer = CreateSdlAudioMixer(log);
        ASSERT_TRUE(mixer->HasDevice());
        EXPECT_FALSE(mixer->PlaySound("Ping")) << "nothing is known before a library is handed over";

        std::atomic<bool> open{false};
        mixer->UseSoundLibrary(std::make_unique<TwoSoundLibrary>(open));
        EXPECT_TRUE(mixer->PlaySound("Ping")) << "kept until its group is made";
        EXPECT_FALSE(mixer->PlaySound(SoundGroupName::kAll.front())) << "the game's own names mean nothing here";
        EXPECT_FALSE(mixer->HasSoundGroup("Ping"));
        open = true;
        ASSERT_TRUE(Eventually([&] { return mixer->HasSoundGroup("Ping"); }));
        EXPECT_GT(Mix_Playing(-1), 0) << "the kept play started once its group was made";

        AfterFrameShown(*mixer);
        mixer->StartPlaylist("Hum");
        EXPECT_TRUE(Eventually([&] { return mixer->HasPlaylist("Hum"); }));
        mixer->StartPlaylist(SoundGroupName::NormalGamePlayList);
        EXPECT_EQ(mixer->CurrentPlaylistName(), "Hum") << "a song outside the library is refused";
    }
    SDL_Quit();
}

}  // namespace
}  // namespace vortex
