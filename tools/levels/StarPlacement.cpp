#include "StarPlacement.h"

#include <algorithm>

namespace vortex::levels {

namespace {

int DownToTens(int score) { return score / 10 * 10; }

}  // namespace

std::optional<LevelStarSetting> PlaceStarThresholds(std::vector<int> winningScores) {
    if (winningScores.empty()) return std::nullopt;
    std::sort(winningScores.begin(), winningScores.end());
    const int n = static_cast<int>(winningScores.size());
    const int poorest = winningScores.front();
    // The stars stay at least this far apart, so that equal or nearly equal games still leave the
    // second and third stars above a plain win.
    constexpr int step = 10;

    LevelStarSetting s;
    // A fifth below the poorest win: a person who wins a little worse than the bot still sees it.
    s.scoreNeededForOneStar = DownToTens(poorest * 4 / 5);
    // The lower median: about half of the wins earn a second star. Rounding down to tens can only
    // let more games in, so a threshold at the poorest win itself moves a step above it.
    const int median = DownToTens(winningScores[static_cast<std::size_t>((n - 1) / 2)]);
    s.scoreNeededForTwoStars = std::max(median, DownToTens(poorest) + step);
    // The score of the poorest game among the best fifth (at least the best game).
    const int bestFifth = std::max(1, (n + 2) / 5);
    const int third = DownToTens(winningScores[static_cast<std::size_t>(n - bestFifth)]);
    s.scoreNeededForThreeStars = std::max(third, s.scoreNeededForTwoStars + step);
    return s;
}

}  // namespace vortex::levels
