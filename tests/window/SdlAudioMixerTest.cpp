// The SDL_mixer back end on SDL's dummy audio device: a sound asked for before its group is made
// is played once it is, and songs are made only once a frame is shown and one is asked for.
#include "SdlAudioMixer.h"

#include "audio/SoundGroupName.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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

}  // namespace
}  // namespace vortex
