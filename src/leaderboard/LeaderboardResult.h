// The rows of a leaderboard answer ("entries"), in the order the service sent them; the client
// never sorts or renumbers them.
#pragma once

#include "leaderboard/LB_Entry.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace vortex {

struct LeaderboardResult {
    std::vector<LB_Entry> entries;
    /// The service ranks this board by verified totals (an answer with "verified": true).
    bool verified = false;

    /// The entries of a parsed answer body; nothing, with a reason, when "entries" is missing or
    /// any row lacks a 32-bit whole "rank" or "points" or a text "name" (a board is used whole or
    /// not at all).
    static std::optional<LeaderboardResult> Read(const nlohmann::json& body, std::string& why);
};

}  // namespace vortex
