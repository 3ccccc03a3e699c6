// A real level scene with its sound objects: the pops of a shot and its chain reaction sound in
// order, the chimes rise, and the music starts.
#include "audio/RecordingAudioMixer.h"
#include "audio/SoundGroupName.h"
#include "support/LevelHarness.h"
#include "wiring/AudioStatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace vortex {
namespace {

using test::kBlue;
using test::kGreen;
using test::kRed;
using test::LevelHarness;

TEST(LevelSoundScenarioTest, AShotWithTwoChainStepsSoundsThreePopsAndTwoRisingChimes) {
    AudioStatus::Reset();
    LevelHarness level(LevelHarness::ReadFixture("chain/straight.json"));
    auto owned = std::make_unique<test::RecordingAudioMixer>();
    test::RecordingAudioMixer& mixer = *owned;
    level.engine.SetAudioMixer(std::move(owned));
    level.Frames(3);
    EXPECT_EQ(mixer.current, SoundGroupName::NormalGamePlayList);

    BallManager& track = level.Track(1);
    const auto balls = level.PlaceRun(1, {kGreen, kBlue, kGreen, kGreen, kRed, kRed, kGreen, kBlue, kBlue, kRed}, 5.0f);
    track.PodesavanjePozicijaIBrzina();
    level.Frames(1);
    mixer.plays.clear();
    level.Hit(*balls[5], kRed, balls[5]->transform().Position() + Vector3{-0.3f, 0.0f, 0.4f});
    level.Seconds(2.0);

    const std::vector<std::string> played = mixer.Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), SoundGroupName::ThreeSame), 3);
    std::vector<float> chimes;
    for (const auto& p : mixer.plays)
        if (p.played && p.group == SoundGroupName::ChainSound) chimes.push_back(p.pitch);
    EXPECT_EQ(chimes, (std::vector<float>{0.4f, 0.6f}));
    AudioStatus::Reset();
}

}  // namespace
}  // namespace vortex
