// Star thresholds placed from the bot's winning scores: a plain win is one star, about the best
// fifth of the wins reach three, and equal or few games still leave the stars apart.
#include "StarPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vortex::levels {
namespace {

struct Sample {
    const char* what;
    std::vector<int> wins;
    int one, two, three;
};

TEST(StarPlacement, PlacesTheThresholdsFromTheWinningScores) {
    std::vector<int> spread;
    for (int i = 0; i < 16; ++i) spread.push_back(500 + 10 * i);
    const Sample samples[] = {
        // Median 570 for two stars; the third-best of sixteen, 630, for three.
        {"sixteen spread wins", spread, 400, 570, 630},
        {"unsorted, rounded down to tens", {987, 653, 1204, 731}, 520, 730, 1200},
        // Nothing tells a plain win from a good one: both higher stars lie above the one score.
        {"all scores equal", {600, 600, 600, 600, 600, 600, 600, 600}, 480, 610, 620},
        {"a single win", {700}, 560, 710, 720},
        {"two wins: the better one is three stars", {900, 500}, 400, 510, 900},
        // Rounded down to tens, the third star would fall on the second: it keeps a step above.
        {"tiny scores", {40, 45, 40}, 30, 50, 60},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.what);
        const auto placed = PlaceStarThresholds(sample.wins);
        ASSERT_TRUE(placed.has_value());
        EXPECT_EQ(placed->scoreNeededForOneStar, sample.one);
        EXPECT_EQ(placed->scoreNeededForTwoStars, sample.two);
        EXPECT_EQ(placed->scoreNeededForThreeStars, sample.three);
        const int poorest = *std::min_element(sample.wins.begin(), sample.wins.end());
        EXPECT_LE(placed->scoreNeededForOneStar, poorest) << "every win earns the first star";
        EXPECT_GT(placed->scoreNeededForTwoStars, poorest) << "the poorest win stays at one star";
        EXPECT_LT(placed->scoreNeededForTwoStars, placed->scoreNeededForThreeStars);
    }
}

TEST(StarPlacement, AboutTheBestFifthOfManyWinsReachThreeStars) {
    std::vector<int> wins;
    for (int i = 0; i < 40; ++i) wins.push_back(300 + (i * 37) % 41 * 25);
    const auto placed = PlaceStarThresholds(wins);
    ASSERT_TRUE(placed.has_value());
    const auto reach = [&](int threshold) { return std::count_if(wins.begin(), wins.end(), [&](int s) { return s >= threshold; }); };
    EXPECT_EQ(reach(placed->scoreNeededForThreeStars), 8);
    EXPECT_EQ(reach(placed->scoreNeededForTwoStars), 21) << "the lower median and all above it";
    EXPECT_EQ(reach(placed->scoreNeededForOneStar), 40);
}

TEST(StarPlacement, NoWinsGiveNothingToPlaceBy) {
    EXPECT_FALSE(PlaceStarThresholds({}).has_value());
}

}  // namespace
}  // namespace vortex::levels
