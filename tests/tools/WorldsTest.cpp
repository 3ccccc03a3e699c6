// The shipped levels of all four worlds: every one passes the level checker with its thresholds
// filled; over a few fixed seeds the bot wins each world's opening levels more often than its
// closing ones, loses some of the late ones, and finds each world's start easier than the end of
// the world before. (The full sixteen-seed table is made by the tool: docs/levels.md.)
#include "LevelChecker.h"
#include "LevelJsonFormat.h"

#include "scenes/LevelLocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace vortex::levels {
namespace {

constexpr int kWorlds = 4;
constexpr int kLevelsPerWorld = 20;

std::vector<std::string> LevelFiles(int first, int last) {
    const LevelLocator locator;
    std::vector<std::string> files;
    for (int level = first; level <= last; ++level) files.push_back(locator.PathForLevel(level));
    return files;
}

TEST(Worlds, EveryLevelIsShippedAndPassesTheCheckerWithItsOwnNameAndTrack) {
    CheckOptions options;
    options.seeds = 0;
    std::set<std::string> names, tracks;
    for (const std::string& file : LevelFiles(1, kWorlds * kLevelsPerWorld)) {
        const LevelReport report = CheckLevelFile(file, options);
        EXPECT_TRUE(report.Ok()) << FormatReport(report);
        EXPECT_TRUE(report.warnings.empty()) << FormatReport(report);  // thresholds filled and in step
        EXPECT_TRUE(names.insert(report.name).second) << file << " repeats the name " << report.name;
        // The anchors of its tracks are its shapes and their sizes.
        std::ifstream in(file);
        const Json level = Json::parse(in, nullptr, false);
        ASSERT_FALSE(level.is_discarded()) << file;
        std::string anchors;
        for (const Json& track : level.at("tracks")) anchors += track.at("path").at("anchors").dump();
        EXPECT_TRUE(tracks.insert(anchors).second) << file << " repeats the track of an earlier level";
    }
}

TEST(Worlds, EachWorldStartsEasyAndEndsHardAndTheNextStartsEasierAgain) {
    CheckOptions options;
    options.seeds = 4;
    options.firstSeed = 1;
    options.jobs = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    const std::vector<LevelReport> reports = CheckLevels(LevelFiles(1, kWorlds * kLevelsPerWorld), options);
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(kWorlds * kLevelsPerWorld));
    int previousEnd = -1;  // wins on the last five levels of the world before, of 20 games
    for (int world = 0; world < kWorlds; ++world) {
        SCOPED_TRACE("world " + std::to_string(world + 1));
        int earlyWins = 0, lateWins = 0, lateLosses = 0;
        for (int i = 0; i < kLevelsPerWorld; ++i) {
            const LevelReport& report = reports[static_cast<std::size_t>(world * kLevelsPerWorld + i)];
            SCOPED_TRACE(FormatReport(report));
            ASSERT_TRUE(report.Ok());
            const int games = static_cast<int>(report.trials.size());
            if (i < 5) earlyWins += report.Wins();
            if (i >= kLevelsPerWorld - 5) {
                lateWins += report.Wins();
                lateLosses += games - report.Wins();
            }
        }
        EXPECT_GE(earlyWins, 15) << "of 20 games on the first five levels";
        EXPECT_GE(lateLosses, 1);
        EXPECT_GT(earlyWins, lateWins) << "the first five levels won more often than the last five";
        if (previousEnd >= 0) {
            EXPECT_GT(earlyWins, previousEnd) << "the world starts easier than the last one ended";
        }
        previousEnd = lateWins;
    }
}

}  // namespace
}  // namespace vortex::levels
