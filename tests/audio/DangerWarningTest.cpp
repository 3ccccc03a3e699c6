// The danger near the hole, played on a straight 40-unit track: no warning while the chain's front
// is far off; on the last stretch a warning that comes sooner and higher as the front nears, and
// the dramatic music; a ball reaching the hole is seen circling into it, shrinking; the normal
// music returns once the chain has been pushed back off the stretch for a while.
#include "audio/DangerWarning.h"
#include "audio/RecordingAudioMixer.h"
#include "audio/SoundGroupName.h"
#include "chain/HoleDrop.h"
#include "platform/pool/ObjectPool.h"
#include "support/LevelHarness.h"
#include "wiring/AudioStatus.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vortex {
namespace {

using test::kBlue;
using test::kGreen;
using test::kRed;
using test::LevelHarness;

struct DangerLevel {
    DangerLevel() : level(LevelHarness::ReadFixture("chain/straight.json")) {
        AudioStatus::Reset();
        auto owned = std::make_unique<test::RecordingAudioMixer>();
        mixer = owned.get();
        level.engine.SetAudioMixer(std::move(owned));
        level.Frames(3);
    }
    ~DangerLevel() { AudioStatus::Reset(); }

    /// The warnings played since the last call: (game time, pitch).
    std::vector<std::pair<double, float>> Warnings() {
        std::vector<std::pair<double, float>> found;
        for (std::size_t i = seen; i < mixer->plays.size(); ++i) {
            if (mixer->plays[i].group == SoundGroupName::DangerWarning) found.push_back({times[i], mixer->plays[i].pitch});
        }
        return found;
    }
    /// Runs frames, noting the game time of every play.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / LevelHarness::kStep + 0.5);
        for (int i = 0; i < frames; ++i) {
            level.Frames(1);
            while (times.size() < mixer->plays.size()) times.push_back(level.engine.time.SceneGameTime());
        }
    }

    LevelHarness level;
    test::RecordingAudioMixer* mixer = nullptr;
    std::vector<double> times;
    std::size_t seen = 0;
};

TEST(DangerWarning, TheWarningQuickensAndRisesOnTheLastStretchAndTheDramaticMusicPlays) {
    DangerLevel d;
    BallManager& track = d.level.Track(1);
    // The front 16 units from the hole: 2 seconds from the stretch at 2 units a second.
    d.level.PlaceRun(1, {kGreen, kBlue, kGreen, kBlue, kRed, kGreen, kBlue, kRed}, 17.0f);
    track.PodesavanjePozicijaIBrzina();
    d.Run(1.5);
    EXPECT_TRUE(d.Warnings().empty());
    EXPECT_EQ(d.mixer->current, SoundGroupName::NormalGamePlayList);
    EXPECT_EQ(DangerWarning::LevelDanger(), 0.0f);

    d.Run(6.5);  // the front reaches the hole about 8 s in
    const auto warnings = d.Warnings();
    ASSERT_GE(warnings.size(), 6u);
    EXPECT_EQ(d.mixer->current, SoundGroupName::DramaticPlayList);
    for (std::size_t i = 2; i < warnings.size(); ++i) {
        EXPECT_LT(warnings[i].first - warnings[i - 1].first, warnings[i - 1].first - warnings[i - 2].first + 1e-3) << i;
        EXPECT_GT(warnings[i].second, warnings[i - 1].second) << i;
    }
    EXPECT_GT(warnings.front().first - 0.0, 1.9);
}

TEST(DangerWarning, ABallReachingTheHoleIsSeenCirclingIntoItShrinking) {
    DangerLevel d;
    BallManager& track = d.level.Track(1);
    d.level.PlaceRun(1, {kGreen, kBlue, kRed}, 37.0f);
    track.PodesavanjePozicijaIBrzina();
    const Vector3 hole = d.level.PointOnTrack(1, 40.0f);
    ASSERT_TRUE(d.level.RunUntil(EventName::KrajStaze, 1, 3.0));
    ObjectPool* drops = d.level.engine.pools.Find(HoleDrop::kPoolName);
    ASSERT_NE(drops, nullptr);
    ASSERT_EQ(drops->CountSpawned(), 1);
    GameObject* drop = d.level.scene().Find("HoleDrop1");  // the one out of the pool
    ASSERT_NE(drop, nullptr);
    float distance = Distance(drop->transform().Position(), hole);
    float scale = drop->transform().LocalScale().x;
    EXPECT_NEAR(distance, HoleDrop::kStartRadius, 0.2f);
    for (int step = 0; step < 4; ++step) {
        d.level.Seconds(0.12);
        ASSERT_TRUE(drop->ActiveSelf()) << step;
        EXPECT_LT(Distance(drop->transform().Position(), hole), distance) << step;
        EXPECT_LT(drop->transform().LocalScale().x, scale) << step;
        distance = Distance(drop->transform().Position(), hole);
        scale = drop->transform().LocalScale().x;
    }
    d.level.Seconds(0.2);
    EXPECT_FALSE(drop->ActiveSelf()) << "gone once it has fallen in";
}

TEST(DangerWarning, TheNormalMusicReturnsOnceTheChainIsPushedBackForAWhile) {
    DangerLevel d;
    BallManager& track = d.level.Track(1);
    d.level.PlaceRun(1, {kGreen, kBlue, kRed, kGreen}, 27.0f);  // front 10 units from the hole
    track.PodesavanjePozicijaIBrzina();
    d.Run(0.5);
    ASSERT_EQ(d.mixer->current, SoundGroupName::DramaticPlayList);
    for (BallMovement* ball : track.scriptBallList) ball->distanceTravelled -= 12.0f;
    d.Run(1.0);
    EXPECT_EQ(d.mixer->current, SoundGroupName::DramaticPlayList) << "not at once";
    d.seen = d.mixer->plays.size();
    d.Run(1.5);
    EXPECT_EQ(d.mixer->current, SoundGroupName::NormalGamePlayList);
    EXPECT_TRUE(d.Warnings().empty());
}

}  // namespace
}  // namespace vortex
