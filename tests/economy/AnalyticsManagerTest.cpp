// The three analytics events and the counters they report.
#include "support/TestScene.h"

#include "economy/AnalyticsManager.h"
#include "platform/services/Analytics.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

namespace vortex::test {
namespace {

// Starts analytics managers in a bare scene and reads back what they sent and what they left in
// the save. Start swaps in a LocalAnalytics that keeps the sent events in order, and the tests
// pick them by position and look up single values with Find. Values that a manager reports at its
// start must be saved before StartManager, because that call already runs the frame in which they
// are read. The clock is set by hand, so a new day comes only when a test advances it.
const AnalyticsParameter* Find(const AnalyticsEvent& event, std::string_view name) {
    for (const AnalyticsParameter& p : event.parameters) {
        // The pointer leads into the event's own parameter list, so it is good only as long as
        // that event is; null means that no parameter has the name.
        if (p.name == name) return &p;
    }
    return nullptr;
}

struct Start : TestScene {
    Start() {
        engine.clock.Set(WallClock::LocalTime(2026, 6, 1, 9));
        // Has to happen before a manager starts, so that its first events land in the service that
        // the tests read.
        engine.SetAnalytics(std::make_unique<LocalAnalytics>(engine.clock, engine.log));
    }
    void StartManager() {
        // Each call adds one more manager to the same scene and leaves the earlier ones there,
        // which stands for another start of the game with the same save.
        scene().CreateObject("Analytics").AddComponent<AnalyticsManager>();
        Frames(1);
    }
    // The cast holds because the constructor installed a LocalAnalytics.
    LocalAnalytics& analytics() { return static_cast<LocalAnalytics&>(engine.analytics()); }
};

TEST(AnalyticsManager, SendsFirstLoginOnceADayAndTheAdSummaryAtEveryStart) {
    Start s;
    s.engine.Save().SaveInt("savedLevel", 7);
    s.engine.Save().SaveFloat("hoursInGame", 2.5f);
    s.engine.Save().SaveInt("PloverAdsRewind", 3);
    s.engine.Save().SaveInt("OnBombButton", 4);
    s.StartManager();
    s.StartManager();
    ASSERT_EQ(s.analytics().CountOf("FirstLogin"), 1);
    ASSERT_EQ(s.analytics().CountOf("FirstLoginAdData"), 2);
    const auto& sent = s.analytics().Sent();
    // The order of sending is part of the check: index 0 is the first login, 1 the summary of the
    // same start, 2 the summary of the second start. Asking for int or float also fixes the type
    // under which each value was sent.
    EXPECT_EQ(std::get<int>(Find(sent[0], "level")->value), 7);
    EXPECT_EQ(std::get<int>(Find(sent[0], "OnBombButton")->value), 4);
    EXPECT_EQ(std::get<float>(Find(sent[1], "hoursInGame")->value), 2.5f);
    EXPECT_EQ(std::get<int>(Find(sent[1], "ploverAdsRewind")->value), 3);
    // The second start sent no first login, so its summary reports level 0 and 0 hours.
    EXPECT_EQ(std::get<int>(Find(sent[2], "level")->value), 0);
    EXPECT_EQ(std::get<float>(Find(sent[2], "hoursInGame")->value), 0.0f);
    // From 9:00 on 1 June this reaches 9:00 on 2 June, a new day, so the next start sends a second
    // first login.
    s.engine.clock.Advance(std::chrono::hours(24));
    s.StartManager();
    EXPECT_EQ(s.analytics().CountOf("FirstLogin"), 2);
}

TEST(AnalyticsManager, CountsFailedAttemptsAndPowerUpsAndReportsThemWithTheWonLevel) {
    Start s;
    s.engine.Save().SaveInt("savedLevel", 7);
    s.engine.Save().SaveInt("PowerUpsUsedInLevel", 9);
    s.StartManager();
    // The 9 left in the save is cleared at the start, so the 3 counted below are this level's
    // power-ups alone.
    EXPECT_EQ(s.engine.Save().LoadInt("PowerUpsUsedInLevel"), 0);
    s.engine.events.Emit(EventName::SkippedRewind);
    s.engine.events.Emit(EventName::LostLevelWithRewind);
    s.engine.events.Emit(EventName::BombPowerUpActivated);
    s.engine.events.Emit(EventName::PausePowerUpActivated);
    s.engine.events.Emit(EventName::LightiningPowerUpActivated);
    // A declined rewind and a loss after a rewind each count as one failed try; the key ends in
    // the saved level, 7.
    EXPECT_EQ(s.engine.Save().LoadInt("levelTries7"), 2);
    EXPECT_EQ(s.engine.Save().LoadInt("PowerUpsUsedInLevel"), 3);
    s.engine.events.Emit(EventName::LevelWon);
    // Five frames of 1/60 s are about 0.08 s, still inside the wait; the ten that follow bring it
    // to 0.25 s, just past it.
    s.Frames(5);
    EXPECT_EQ(s.analytics().CountOf("LevelWon"), 0);  // waits 0.2 s for the last points
    s.Frames(10);
    ASSERT_EQ(s.analytics().CountOf("LevelWon"), 1);
    const AnalyticsEvent& won = s.analytics().Sent().back();
    EXPECT_EQ(std::get<int>(Find(won, "failedTries")->value), 2);
    EXPECT_EQ(std::get<int>(Find(won, "powerUpsUsedInLevel")->value), 3);
    EXPECT_EQ(std::get<float>(Find(won, "trackPercentage")->value), 404.0f);
}

}  // namespace
}  // namespace vortex::test
