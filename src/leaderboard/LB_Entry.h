// One row of the online leaderboard as the service sends it: the place, the player's name and
// their total score.
#pragma once

#include <cstdint>
#include <string>

namespace vortex {

struct LB_Entry {
    /// The place as the service numbers it (1 is the best).
    std::int32_t rank = 0;
    std::string name;
    /// The player's total score.
    std::int32_t points = 0;

    bool operator==(const LB_Entry&) const = default;
};

}  // namespace vortex
