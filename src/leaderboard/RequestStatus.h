// The "status" member every leaderboard answer carries: a code (0 for success) and the service's
// message for it. Read first from every fetch and name-change answer.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace vortex {

struct Status {
    std::int32_t code = 0;
    std::string msg;
};

struct RequestStatus {
    Status status;

    /// The status of a parsed answer body; nothing, with a reason, when the body is not an object
    /// or its "status" has no 32-bit whole "code". A missing or non-text "msg" reads as empty.
    static std::optional<RequestStatus> Read(const nlohmann::json& body, std::string& why);
};

}  // namespace vortex
