// The local ads and analytics services behave like real ones: readiness after a load, a countdown
// before the reward, a skip; events kept as JSON lines and listed on a page of their own.
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/Analytics.h"
#include "platform/services/HouseAds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vortex {
namespace {

// Time moves through the seconds given to Update, so loading and countdown are stepped without
// waiting.
TEST(HouseAds, IsReadyOnlyAfterLoadingAndPaysAfterTheCountdown) {
    HouseAds ads(HouseAds::Timings{.loadSeconds = 1.0f});
    Input input;
    std::vector<std::string> completed, skipped;
    ads.SetRewardedListener(
        &ads, [&](std::string_view network, std::string_view) { completed.emplace_back(network); },
        [&](std::string_view network, std::string_view) { skipped.emplace_back(network); });
    EXPECT_EQ(ads.Show("Kestrel", AdKind::Rewarded, "p"), AdShowResult::Error);  // not started
    ads.Initialise();
    ads.InitialiseNetwork("Kestrel");
    // Started now, but the one second of loading has not passed, so the answer changes from Error
    // to NotReady.
    EXPECT_EQ(ads.Show("Kestrel", AdKind::Rewarded, "p"), AdShowResult::NotReady);
    ads.Update(1.1f, input);
    ASSERT_EQ(ads.Show("Kestrel", AdKind::Rewarded, "p"), AdShowResult::Shown);
    // Showing an ad uses up the loaded one.
    EXPECT_FALSE(ads.IsReady("Kestrel", AdKind::Rewarded));
    // After 4.0 seconds the countdown is still running and nothing is paid. The next step brings
    // it to 5.1, past its end.
    EXPECT_TRUE(ads.Update(4.0f, input));
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(ads.Update(1.1f, input));
    EXPECT_EQ(completed, std::vector<std::string>{"Kestrel"});
    EXPECT_FALSE(ads.Showing().has_value());
    // The next one loads by itself; skipping it (the card's button) pays nothing.
    ads.Update(1.1f, input);
    ASSERT_EQ(ads.Show("Kestrel", AdKind::Rewarded, "p"), AdShowResult::Shown);
    input.PressPointer(HouseAds::kButtonCentre);
    // The press has to be latched before Update can see it. Update then takes it, so the playfield
    // does not react to the same touch.
    input.Latch();
    ads.Update(0.1f, input);
    EXPECT_TRUE(input.PressTaken());
    EXPECT_EQ(skipped, std::vector<std::string>{"Kestrel"});
    // Still the one reward from the first ad.
    EXPECT_EQ(completed.size(), 1u);
}

TEST(LocalAnalytics, AppendsOneTypedJsonLinePerEventAndListsThemOnTheDataPage) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vortex-analytics-test";
    // Events are appended, so a file left by an earlier run would put an old event on the first
    // line.
    std::filesystem::remove_all(folder);
    Log log;
    log.SetSink({});
    WallClock clock;
    // A fixed clock makes the time in the expected line exact.
    clock.Set(WallClock::LocalTime(2026, 6, 1, 9, 30, 5));
    LocalAnalytics analytics(clock, log, folder);
    analytics.SendEvent("LevelWon", {{"level", 3}, {"hoursInGame", 1.5f}});
    analytics.SendEvent("<b>odd</b>", {});
    // Read while the analytics object is still alive, so SendEvent itself must have put the line
    // on disk.
    std::ifstream lines(folder / "analytics.jsonl");
    std::string first;
    std::getline(lines, first);
    EXPECT_EQ(first, R"({"event":"LevelWon","time":"2026-06-01 09:30:05","parameters":{"level":{"type":"int","value":3},"hoursInGame":{"type":"float","value":1.5}}})");
    std::string address;
    // The address is used right after this call, so the callback has to run before it returns.
    analytics.FetchDataPageAddress([&](bool ok, const std::string& a) { address = ok ? a : ""; });
    std::stringstream page;
    page << std::ifstream(folder / "analytics.html").rdbuf();
    // Parameters in the order they were sent.
    EXPECT_LT(page.str().find("level</b>"), page.str().find("hoursInGame</b>"));
    // The event name must appear on the page as escaped text, not as markup.
    EXPECT_NE(page.str().find("&lt;b&gt;odd&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(page.str().find("<b>odd</b>"), std::string::npos);
    EXPECT_EQ(address.rfind("file://", 0), 0u);
    std::filesystem::remove_all(folder);

    // With no folder given there is no page to point to, and the callback reports failure.
    LocalAnalytics inMemory(clock, log);
    bool failed = false;
    inMemory.FetchDataPageAddress([&](bool ok, const std::string&) { failed = !ok; });
    EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace vortex
