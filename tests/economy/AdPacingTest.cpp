// Interstitials between levels: an ad period begins at a saved moment and renews after 6 hours;
// after its first minutes (and from level 5 on) a restart or next-level button tries an ad, one try
// per level load, and the player is passed on at once whenever no ad shows.
#include "support/EventRecorder.h"
#include "support/TestScene.h"

#include "economy/AdInitialize.h"
#include "economy/InterstitialAdScript.h"
#include "platform/services/HouseAds.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace vortex::test {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

struct Pacing : TestScene {
    explicit Pacing(std::optional<int> savedLevel, std::optional<minutes> periodAge) {
        engine.clock.Set(WallClock::LocalTime(2026, 6, 1, 12, 0, 0));
        if (savedLevel) engine.Save().SaveInt("savedLevel", *savedLevel);
        if (periodAge) engine.Save().SaveDateTime("lastAdTime", engine.clock.Now() - *periodAge);
        recorder.Attach(engine);
        GameObject& object = scene().CreateObject("Ads");
        object.AddComponent<AdInitialize>();
        script = &object.AddComponent<InterstitialAdScript>();
        Frames(1);
        Frames(200);  // both networks have loaded
    }
    HouseAds& ads() { return static_cast<HouseAds&>(engine.ads()); }
    bool AdShown() const { return static_cast<const HouseAds&>(engine.ads()).Showing().has_value(); }

    EventRecorder recorder;
    InterstitialAdScript* script = nullptr;
};

TEST(InterstitialAdScript, TriesAnAdOnlyWhenThePeriodIsOlderThanSixMinutesFromLevelFive) {
    const struct {
        std::optional<int> savedLevel;
        std::optional<minutes> age;
        bool ad;
    } cases[] = {{5, minutes(6), false},  {5, minutes(7), true},   {5, minutes(63), true},
                 {4, minutes(63), false}, {std::nullopt, minutes(63), false}, {5, std::nullopt, false},
                 {5, -minutes(30), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.savedLevel.value_or(-1) << " / " << (c.age ? c.age->count() : -1));
        Pacing pacing(c.savedLevel, c.age);
        pacing.engine.events.Emit(EventName::RestartButton);
        EXPECT_EQ(pacing.AdShown(), c.ad);
        EXPECT_EQ(pacing.recorder.Count(EventName::RestartLevel), c.ad ? 0 : 1);
    }
}

TEST(InterstitialAdScript, RenewsThePeriodOnlyAfterSixHours) {
    const struct {
        std::optional<minutes> age;
        bool renewed;
    } cases[] = {{hours(5), false}, {hours(26), true}, {std::nullopt, true}, {-hours(2), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age ? c.age->count() : -1);
        Pacing pacing(5, c.age);
        const auto saved = pacing.engine.Save().LoadDateTime("lastAdTime");
        EXPECT_EQ(saved == pacing.engine.clock.Now(), c.renewed);
    }
}

TEST(InterstitialAdScript, TheLevelEventFollowsTheClosedAdAndASecondPressPassesStraightOn) {
    Pacing pacing(5, minutes(7));
    pacing.engine.events.Emit(EventName::LevelWonButton);
    ASSERT_TRUE(pacing.AdShown());
    EXPECT_EQ(pacing.recorder.Count(EventName::NextLevelActivated), 0);
    EXPECT_FALSE(pacing.ads().PressButton());  // no close button in the first seconds
    pacing.Frames(200);
    EXPECT_TRUE(pacing.ads().PressButton());
    EXPECT_EQ(pacing.recorder.Count(EventName::NextLevelActivated), 1);
    // The roll is used up: the next press goes on at once, ad ready or not.
    pacing.Frames(200);
    pacing.engine.events.Emit(EventName::RestartButton);
    EXPECT_FALSE(pacing.AdShown());
    EXPECT_EQ(pacing.recorder.Count(EventName::RestartLevel), 1);
    // A declined rewind allows one more try.
    pacing.engine.events.Emit(EventName::SkippedRewind);
    pacing.engine.events.Emit(EventName::RestartButton);
    EXPECT_TRUE(pacing.AdShown());
}

TEST(InterstitialAdScript, FallsBackToPloverAdsAndPassesOnWhenNeitherNetworkIsReady) {
    const struct {
        bool kestrelReady;
        bool ploverReady;
        std::optional<std::string> shownBy;
    } cases[] = {{true, true, "Kestrel"}, {false, true, "PloverAds"}, {false, false, std::nullopt}};
    for (const auto& c : cases) {
        Pacing pacing(5, minutes(7));
        // Showing an ad empties a network until its slow reload completes.
        for (auto [network, ready] : {std::pair{AdNetworkName::Kestrel, c.kestrelReady},
                                      std::pair{AdNetworkName::PloverAds, c.ploverReady}}) {
            if (ready) continue;
            pacing.ads().SetLoadSeconds(network, 1000.0f);
            ASSERT_EQ(pacing.ads().Show(network, AdKind::Interstitial, "test"), AdShowResult::Shown);
            pacing.Frames(200);
            ASSERT_TRUE(pacing.ads().PressButton());
        }
        pacing.recorder.Clear();
        pacing.engine.events.Emit(EventName::RestartButton);
        if (c.shownBy) {
            ASSERT_TRUE(pacing.AdShown());
            EXPECT_EQ(pacing.ads().Showing()->network, *c.shownBy);
            EXPECT_EQ(pacing.recorder.Count(EventName::RestartLevel), 0);
        } else {
            EXPECT_FALSE(pacing.AdShown());
            EXPECT_EQ(pacing.recorder.Count(EventName::RestartLevel), 1);
        }
    }
}

}  // namespace
}  // namespace vortex::test
