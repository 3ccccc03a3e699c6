/*
 * Turns a parsed answer into board rows, all or nothing: the first row that fails a check ends the
 * read with a reason in why, and the rows gathered before it are dropped. ReadInt32 treats a
 * missing key like a number that does not fit.
 */
#include "leaderboard/LeaderboardResult.h"

#include "leaderboard/JsonWholeNumber.h"

#include <nlohmann/json.hpp>


namespace vortex {

namespace {

bool ReadInt32(const nlohmann::json& row, const char* key, std::int32_t& out) {
    const auto found = row.find(key);
    return found != row.end() && ReadWholeInt32(*found, out);
}

}  // namespace

std::optional<LeaderboardResult> LeaderboardResult::Read(const nlohmann::json& body, std::string& why) {
    const auto entries = body.is_object() ? body.find("entries") : body.end();
    if (!body.is_object() || entries == body.end() || !entries->is_array()) {
        why = "the answer has no \"entries\" array";
        return std::nullopt;
    }
    LeaderboardResult result;
    result.entries.reserve(entries->size());
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const nlohmann::json& row = (*entries)[i];
        LB_Entry entry;
        const auto name = row.is_object() ? row.find("name") : row.end();
        // The tests run left to right, so name is dereferenced only once the row is known to be an
        // object that has it.
        if (!row.is_object() || !ReadInt32(row, "rank", entry.rank) || !ReadInt32(row, "points", entry.points) ||
            name == row.end() || !name->is_string()) {
            why = "row " + std::to_string(i) + " of \"entries\" needs a whole \"rank\", a text \"name\" and whole \"points\"";
            return std::nullopt;
        }
        entry.name = name->get<std::string>();
        result.entries.push_back(std::move(entry));
    }
    const auto verified = body.find("verified");
    // A missing or non-boolean flag reads as false instead of failing the board. The type test
    // must come first, since get<bool> throws on other types.
    result.verified = verified != body.end() && verified->is_boolean() && verified->get<bool>();
    return result;
}

}  // namespace vortex
