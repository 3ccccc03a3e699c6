// The leaderboard client's reading of an answer on any bytes: the status, then the board.
#include "leaderboard/LeaderboardResult.h"
#include "leaderboard/RequestStatus.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json body = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    std::string why;
    const auto status = vortex::RequestStatus::Read(body, why);
    if (!status && why.empty()) __builtin_trap();
    const auto board = vortex::LeaderboardResult::Read(body, why);
    if (board) {
        for (const vortex::LB_Entry& entry : board->entries) {
            (void)entry.name.size();
        }
    }
    return 0;
}
