// The stored star thresholds of one level, filled at authoring time by the level tools from the
// scores of the bot's winning games (or from the number of balls the level spawns). Scoring uses a level's setting only when its name is the level number in decimal.
#pragma once

#include <string>

namespace vortex {

/// The level's stored star thresholds. Scoring uses them only when `name` is the level number in
/// decimal, which the loader gives it.
struct LevelStarSetting {
    std::string name;
    int scoreNeededForOneStar = 0;
    int scoreNeededForTwoStars = 0;
    int scoreNeededForThreeStars = 0;
};

}  // namespace vortex
