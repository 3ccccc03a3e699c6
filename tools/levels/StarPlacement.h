// Where a level's three star thresholds go, from the scores of the bot's winning games: every win
// earns the first star, the poorer half of the wins stop there, and only the best fifth (the
// fast games with long chain reactions) reach the third.
#pragma once

#include "level/LevelStarSetting.h"

#include <optional>
#include <vector>

namespace vortex::levels {

/// Thresholds for the winning scores, rounded down to tens and always strictly rising; none when
/// there are no wins to measure.
std::optional<LevelStarSetting> PlaceStarThresholds(std::vector<int> winningScores);

}  // namespace vortex::levels
