/*
 * Checks the generated sounds by measuring their samples instead of comparing them with stored
 * audio. Effects are tested for length, loudness and repeatability, playlists for clean looping
 * and for differences between worlds. The last tests cover what sits around the synth: resampling
 * a clip to another pitch, and a mixer without a device that still keeps its state. Limits are
 * fractions of 32767, the largest 16-bit sample.
 */
#include "audio/SoundSynth.h"

#include "audio/SoundGroupName.h"
#include "platform/audio/NullAudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace vortex {
namespace {

// Samples are widened to int before taking the absolute value, since -32768 has no positive
// counterpart in 16 bits. A clip without samples gives 0, which fails the loudness check.
int Peak(const AudioClip& clip) {
    int peak = 0;
    for (const auto s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(SoundSynthTest, EveryGroupIsMadeAudibleWithHeadroomAndTheSameSeedGivesTheSameSound) {
    SoundSynth synth(7);
    SoundSynth again(7);
    for (const std::string_view group : SoundGroupName::kAll) {
        const std::vector<AudioClip> clips = synth.MakeSoundGroup(group);
        ASSERT_FALSE(clips.empty()) << group;
        for (const AudioClip& clip : clips) {
            EXPECT_GT(clip.Seconds(), 0.05f) << group;
            EXPECT_LT(clip.Seconds(), 2.0f) << group;  // effects stay short
            // Loud enough to hear, never at full scale: groups overlap each other and the music.
            EXPECT_GT(Peak(clip), 32767 / 5) << group;
            // In numbers, the peak must lie between 6553 and 24575.
            EXPECT_LT(Peak(clip), 32767 * 3 / 4) << group;
        }
        EXPECT_GE(SoundSynth::SettingsOf(group).voices, 1) << group;
    }
    // By now the first synth has made every group and the second none, so equal samples also show
    // that a group does not depend on what was made before it.
    for (const std::string_view group : {SoundGroupName::IceBreak, SoundGroupName::ChainSound})
        EXPECT_EQ(again.MakeSoundGroup(group)[0].samples, synth.MakeSoundGroup(group)[0].samples) << group;
    EXPECT_TRUE(synth.MakeSoundGroup("NoSuchGroup").empty());
}

TEST(SoundSynthTest, PlaylistsAreSeamlessLoopsOfWholeBarsInEveryWorld) {
    SoundSynth synth(7);
    for (int world = 1; world <= 4; ++world) {
        SCOPED_TRACE("world " + std::to_string(world));
        for (const std::string_view playlist : SoundGroupName::kAllPlaylists) {
            const std::vector<AudioClip> clips = synth.MakePlaylist(playlist, world);
            ASSERT_EQ(clips.size(), 1u) << playlist;
            const AudioClip& loop = clips[0];
            // Has to stop the test on failure, because the bar length is the divisor below.
            ASSERT_GT(loop.barLength, 0) << playlist;
            EXPECT_GE(loop.Seconds(), 6.0f) << playlist;
            // Whole bars, give or take the rounding of one sample per bar.
            const auto bars = static_cast<double>(loop.samples.size()) / loop.barLength;
            EXPECT_NEAR(bars, std::round(bars), 0.01) << playlist;
            // The end flows into the start: no jump larger than the music's own movement.
            const int seam = std::abs(loop.samples.back() - loop.samples.front());
            // The last and first samples may differ by less than 4095; a larger step would be
            // heard as a click on every repeat.
            EXPECT_LT(seam, 32767 / 8) << playlist;
            EXPECT_LT(Peak(loop), 32767 / 2) << playlist;  // music sits under the effects
        }
    }
    EXPECT_TRUE(synth.MakePlaylist("NoSuchPlaylist").empty());
}

TEST(SoundSynthTest, EachWorldPlaysTheTunesInItsOwnTempoAndKey) {
    SoundSynth synth(7);
    for (const std::string_view playlist : SoundGroupName::kAllPlaylists) {
        std::vector<AudioClip> worlds;
        for (int world = 1; world <= 4; ++world) worlds.push_back(synth.MakePlaylist(playlist, world)[0]);
        // Leaving out the world must give the same samples as asking for world 1.
        EXPECT_EQ(worlds[0].samples, synth.MakePlaylist(playlist)[0].samples) << playlist << ": world 1 is the game's own tune";
        for (std::size_t a = 0; a < worlds.size(); ++a) {
            // Compares each pair once, six pairs for four worlds, so no two worlds may share a
            // tempo.
            for (std::size_t b = a + 1; b < worlds.size(); ++b) {
                // Another tempo is another bar length; the same tempo would still differ in key and voice.
                EXPECT_NE(worlds[a].barLength, worlds[b].barLength) << playlist << ": worlds " << a + 1 << " and " << b + 1;
                EXPECT_NE(worlds[a].samples, worlds[b].samples) << playlist << ": worlds " << a + 1 << " and " << b + 1;
            }
        }
    }
}

TEST(SoundSynthTest, LoadingRegistersEveryGroup) {
    NullAudioMixer mixer;
    SoundSynth::LoadGameSounds(mixer, 3);
    for (const std::string_view group : SoundGroupName::kAll) EXPECT_TRUE(mixer.HasSoundGroup(group)) << group;
}

TEST(AudioClipTest, PitchChangesLengthAsATapeWould) {
    AudioClip clip;
    clip.samples = {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000};
    clip.barLength = 4;
    // At double pitch every second sample is read: 8 samples become 4, taken from positions 0, 2,
    // 4 and 6. The bar length shrinks alike, from 4 to 2, so loops keep their bar lines.
    const AudioClip up = clip.Resampled(2.0f);
    EXPECT_EQ(up.samples, (std::vector<std::int16_t>{0, 2000, 4000, 6000}));
    EXPECT_EQ(up.barLength, 2);
    // At half pitch the 8 samples become 16, and sample 1 falls at position 0.5, between 0 and
    // 1000.
    const AudioClip down = clip.Resampled(0.5f);
    ASSERT_EQ(down.samples.size(), 16u);
    EXPECT_EQ(down.samples[1], 500);  // halfway between neighbours
    // 8 / 0.1 = 80 samples; without the lower limit, a pitch of zero would mean dividing by zero.
    EXPECT_EQ(clip.Resampled(0.0f).samples.size(), 80u);  // clamped to 0.1
}

TEST(NullAudioMixerTest, PlaysNothingButKeepsThePlayersState) {
    NullAudioMixer mixer;
    mixer.AddSoundGroup("Pop", {AudioClip{}});
    EXPECT_FALSE(mixer.HasDevice());
    EXPECT_FALSE(mixer.PlaySound("Pop"));
    // This playlist was never added, yet its name has to be remembered as the current one.
    mixer.ChangePlaylist("DramaticPlayList", false);
    mixer.PauseMusic();
    EXPECT_EQ(mixer.CurrentPlaylistName(), "DramaticPlayList");
    EXPECT_TRUE(mixer.IsMusicPaused());
}

}  // namespace
}  // namespace vortex
