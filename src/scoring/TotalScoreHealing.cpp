/*
 * Adds up the saved level bests and stores the sum when the total is missing or smaller: bests of
 * 500 and 300 raise a total of 600 to 800 but leave 900 alone.
 */
#include "scoring/TotalScoreHealing.h"

#include "level/LevelHandler.h"
#include "platform/save/SaveFile.h"

#include <algorithm>
#include <climits>
#include <string>

namespace vortex {

int HealTotalScore(SaveFile& save) {
    long long bests = 0;
    bool anyBest = false;
    std::string key = "highScore";
    for (int level = 1; level <= LevelHandler::kLastLevelBuildIndex; ++level) {
        // Without this cut, level 2 would look up "highScore12".
        key.resize(9);  // "highScore"
        key += std::to_string(level);
        if (!save.HasKey(key)) continue;
        anyBest = true;
        bests += std::max(0, save.LoadInt(key));
    }
    // Summed as long long and capped first, so the cast cannot overflow.
    const int sum = static_cast<int>(std::min<long long>(bests, INT_MAX));
    const bool hasTotal = save.HasKey("totalScore");
    const int total = hasTotal ? save.LoadInt("totalScore") : 0;
    if (anyBest && (!hasTotal || total < sum)) {
        save.SaveInt("totalScore", sum);
        return sum;
    }
    return total;
}

}  // namespace vortex
