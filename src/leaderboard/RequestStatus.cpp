/*
 * Works inward from the body to the status object to its code, stopping at the first step that
 * fails with a reason in why. Only the code is required.
 */
#include "leaderboard/RequestStatus.h"

#include "leaderboard/JsonWholeNumber.h"

#include <nlohmann/json.hpp>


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
    std::int32_t codeNumber = 0;
    if (code == status->end() || !ReadWholeInt32(*code, codeNumber)) {
        why = "the answer's \"status\" has no whole 32-bit \"code\"";
        return std::nullopt;
    }
    RequestStatus read;
    read.status.code = codeNumber;
    // The type test guards get<std::string>, which throws on anything but text; a msg of 5 leaves
    // the message empty and the read still succeeds.
    if (const auto msg = status->find("msg"); msg != status->end() && msg->is_string()) {
        read.status.msg = msg->get<std::string>();
    }
    return read;
}

}  // namespace vortex
