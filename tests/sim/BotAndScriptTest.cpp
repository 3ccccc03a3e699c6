// Whole runs of vortex-sim: the bot wins the first level through real shots, and a script of
// touches fires, swaps, relocates and loses by health.
#include "support/SimRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace vortex {
namespace {

using test::CountInTrace;
using test::RunSim;

std::size_t First(const std::string& trace, const std::string& event) {
    return trace.find("\"event\":\"" + event + "\"");
}

TEST(BotRun, WinsTheFirstLevelThroughRealShotsOnEverySeed) {
    for (int seed : {1, 2, 3, 4}) {
        const std::string trace = RunSim("--level 1 --bot --seconds 300 --seed " + std::to_string(seed) + " --trace -");
        SCOPED_TRACE(seed);
        EXPECT_EQ(CountInTrace(trace, "LevelWon"), 1);
        EXPECT_EQ(CountInTrace(trace, "LevelLost"), 0);
        EXPECT_EQ(CountInTrace(trace, "ShowVictoryScreen"), 1);
        EXPECT_GT(CountInTrace(trace, "CannonFired"), 10);
        EXPECT_GT(CountInTrace(trace, "CanBallHit"), 10);
        EXPECT_GT(CountInTrace(trace, "ThreeSame"), 5);
        // The victory panel holds the won level paused; the summary says how it ended.
        EXPECT_NE(trace.find("\"state\":\"Paused\",\"outcome\":\"won\""), std::string::npos);
        EXPECT_NE(trace.find("\"bot\":{\"shots\":"), std::string::npos);
    }
}

// The number after "key": in the summary line, or -1.
long long SummaryNumber(const std::string& trace, const std::string& key) {
    const auto summary = trace.rfind("{\"summary\"");
    if (summary == std::string::npos) return -1;
    const auto at = trace.find("\"" + key + "\":", summary);
    return at == std::string::npos ? -1 : std::stoll(trace.substr(at + key.size() + 3));
}

// Level 20's boss sweeps a frost laser; with two spots to stand on, the bot steps out of its way
// (and moves to the spot with the better shot), so the laser never freezes the cannon.
TEST(BotRun, StepsOutOfTheBossLasersWayOnALevelWithTwoSpots) {
    int lasers = 0;
    for (int seed = 1; seed <= 8; ++seed) {
        const std::string trace = RunSim("--level 20 --bot --seconds 200 --seed " + std::to_string(seed) + " --trace -");
        SCOPED_TRACE(seed);
        lasers += CountInTrace(trace, "FrostBeam");
        EXPECT_EQ(CountInTrace(trace, "FreezePlayer"), 0);
        EXPECT_GT(SummaryNumber(trace, "moves"), 0);
    }
    EXPECT_GT(lasers, 8) << "the boss hardly fired";
}

TEST(BotRun, AWonLevelIsSavedAndTheNextRunReadsIt) {
    const auto folder = std::filesystem::temp_directory_path() / ("vortex-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const std::string args = " --level 1 --bot --seconds 300 --save-dir " + folder.string() + " --trace -";
    const std::string first = RunSim("--seed 1" + args);
    const long long score = SummaryNumber(first, "score");
    ASSERT_GT(score, 0);
    EXPECT_EQ(SummaryNumber(first, "best"), score);
    EXPECT_TRUE(std::filesystem::exists(folder / "save.db"));
    // A second game: its best is at least the first game's score, read back from the file.
    const std::string second = RunSim("--seed 2" + args);
    EXPECT_EQ(CountInTrace(second, "LevelWon"), 1);
    EXPECT_EQ(SummaryNumber(second, "best"), std::max(score, SummaryNumber(second, "score")));
    std::filesystem::remove_all(folder);
}

TEST(ScriptedRun, TouchesFireSwapRelocateAndTheLevelIsLostByHealth) {
    const auto script = std::filesystem::temp_directory_path() / ("vortex-touches-" + std::to_string(::getpid()));
    // The cannon stands at (0, -5): 40 pixels a unit around the screen's centre puts it at (640, 160)
    // and the relocation spot (8, -5) at (960, 160).
    std::ofstream(script) << "1.0 touch 400 600\n"  // fire up and to the left
                             "1.5 touch 640 160\n"  // tap the cannon: swap
                             "2.0 touch 960 160\n"  // the relocation spot
                             "2.5 touch 900 600\n";  // fire from the new place
    const std::string trace = RunSim("--level-file " + std::string(VORTEX_TEST_DATA_DIR) +
                                  "/scenario/relocate_and_lose.json --seconds 60 --script " + script.string() + " --trace -");
    EXPECT_EQ(CountInTrace(trace, "CannonFired"), 2);
    EXPECT_EQ(CountInTrace(trace, "ReloadedWeapon"), 1);
    EXPECT_EQ(CountInTrace(trace, "CannonMoved"), 1);
    EXPECT_LT(First(trace, "ReloadedWeapon"), First(trace, "CannonMoved"));
    EXPECT_EQ(CountInTrace(trace, "KrajStaze"), 1);
    EXPECT_EQ(CountInTrace(trace, "LevelLost"), 1);
    EXPECT_NE(trace.find("\"state\":\"Paused\",\"outcome\":\"lost\""), std::string::npos);
}

}  // namespace
}  // namespace vortex
