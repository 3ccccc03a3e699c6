#include "leaderboard/RequestStatus.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace vortex {

std::optional<RequestStatus> RequestStatus::Read(const nlohmann::json& body, std::string& why) {
    if (!body.is_object()) {
        why = "the answer is not a JSON object";
        return std::nullopt;
    }
    const auto status = body.find("status");
    if (status == body.end() || !status->is_object()) {
        why = "the answer has no \"status\" object";
        return std::nullopt;
    }
    const auto code = status->find("code");
    if (code == status->end() || !code->is_number_integer() ||
        code->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
        code->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
        why = "the answer's \"status\" has no whole 32-bit \"code\"";
        return std::nullopt;
    }
    RequestStatus read;
    read.status.code = static_cast<std::int32_t>(code->get<std::int64_t>());
    if (const auto msg = status->find("msg"); msg != status->end() && msg->is_string()) {
        read.status.msg = msg->get<std::string>();
    }
    return read;
}

}  // namespace vortex
