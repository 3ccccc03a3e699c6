// The shipped levels of world 1: every one passes the level checker with its thresholds filled,
// the bot wins each at least once over a fixed set of seeds, the later ones are lost on some, and
// the early ones come easier than the late ones.
#include "LevelChecker.h"

#include "scenes/LevelLocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace vortex::levels {
namespace {

std::vector<std::string> WorldOneFiles() {
    const LevelLocator locator;
    std::vector<std::string> files;
    for (int level = 1; level <= 20; ++level) files.push_back(locator.PathForLevel(level));
    return files;
}

TEST(WorldOne, EveryLevelIsShippedAndPassesTheChecker) {
    CheckOptions options;
    options.seeds = 0;
    for (const std::string& file : WorldOneFiles()) {
        const LevelReport report = CheckLevelFile(file, options);
        EXPECT_TRUE(report.Ok()) << FormatReport(report);
        EXPECT_TRUE(report.warnings.empty()) << FormatReport(report);  // thresholds filled and in step
    }
}

TEST(WorldOne, TheBotWinsEveryLevelSometimesAndTheLaterOnesNotAlways) {
    CheckOptions options;
    options.seeds = 4;
    options.firstSeed = 1;
    options.jobs = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    const std::vector<LevelReport> reports = CheckLevels(WorldOneFiles(), options);
    ASSERT_EQ(reports.size(), 20u);
    int earlyWins = 0, lateWins = 0, lateLosses = 0;
    for (const LevelReport& report : reports) {
        SCOPED_TRACE(FormatReport(report));
        ASSERT_TRUE(report.Ok());
        EXPECT_GE(report.Wins(), 1);
        if (report.level <= 5) earlyWins += report.Wins();
        if (report.level >= 11) {
            lateWins += report.Wins();
            lateLosses += static_cast<int>(report.trials.size()) - report.Wins();
        }
    }
    EXPECT_GE(earlyWins, 18) << "of 20 games on levels 1 to 5";
    EXPECT_GE(lateLosses, 1);
    EXPECT_GT(earlyWins * 2, lateWins) << "levels 1-5 won more often, game for game, than levels 11-20";
}

}  // namespace
}  // namespace vortex::levels
