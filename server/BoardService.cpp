// The three requests. Every request first needs a readable form and the right access key; only
// then are its other fields read, so a caller without the key learns nothing about them. Fields
// are checked in the order the game sends them and the first fault is the answer.
#include "BoardService.h"

#include "FieldRules.h"
#include "RequestLog.h"

#include <nlohmann/json.hpp>

namespace vortex {

namespace {

constexpr std::string_view kPathPrefix = "/api/v1/leaderboards/";

nlohmann::ordered_json StatusJson(BoardCode code, std::string_view message) {
    return {{"code", static_cast<int>(code)}, {"msg", std::string(message)}};
}

std::string Dump(const nlohmann::ordered_json& json) {
    // Names are checked UTF-8 already; replacing keeps a slip from ever throwing here.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string EntriesBody(const std::vector<BoardEntry>& entries) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const BoardEntry& e : entries) list.push_back({{"rank", e.rank}, {"name", e.name}, {"points", e.points}});
    return Dump({{"status", StatusJson(BoardCode::Ok, "OK")}, {"entries", std::move(list)}});
}

BoardReply Answer(BoardReply reply, BoardCode code, std::string_view message, int httpStatus = 200) {
    reply.httpStatus = httpStatus;
    reply.code = code;
    reply.body = std::make_shared<const std::string>(BoardService::StatusBody(code, message));
    return reply;
}

}  // namespace

BoardService::BoardService(BoardStore& store, AccessKeys keys, int maxNameLength, std::chrono::milliseconds cacheAge)
    : store_(store), keys_(std::move(keys)), maxNameLength_(maxNameLength), cache_(cacheAge) {}

bool BoardService::RequestOf(std::string_view path, Request& out) {
    if (!path.starts_with(kPathPrefix)) return false;
    const std::string_view name = path.substr(kPathPrefix.size());
    if (name == "storescore") out = Request::StoreScore;
    else if (name == "getallscores") out = Request::GetAllScores;
    else if (name == "changeusername") out = Request::ChangeUsername;
    else return false;
    return true;
}

std::string BoardService::StatusBody(BoardCode code, std::string_view message) {
    return Dump({{"status", StatusJson(code, message)}});
}

BoardReply BoardService::ErrorReply(int httpStatus, BoardCode code, std::string_view message) {
    return Answer(BoardReply{}, code, message, httpStatus);
}

bool BoardService::OpenRequest(std::string_view body, std::optional<FormFields>& form, BoardReply& reply) const {
    std::string error;
    form = FormFields::Decode(body, error);
    if (!form) {
        reply = Answer(std::move(reply), BoardCode::BadForm, "Malformed form: " + error);
        return false;
    }
    const std::optional<std::string_view> key = form->Find("api_key");
    if (!key) {
        reply = Answer(std::move(reply), BoardCode::MissingField, "Missing field: api_key");
        return false;
    }
    if (key->size() > AccessKeys::kMaximumLength || !keys_.Matches(*key)) {
        reply = Answer(std::move(reply), BoardCode::BadKey, "Invalid access key");
        return false;
    }
    return true;
}

BoardReply BoardService::Handle(Request request, std::string_view body) {
    BoardReply reply;
    std::optional<FormFields> form;
    if (!OpenRequest(body, form, reply)) return reply;
    switch (request) {
    case Request::StoreScore: {
        std::int32_t board = 0;
        std::int32_t points = 0;
        std::string_view name;
        if (!CheckStore(*form, reply, board, name, points)) return reply;
        return FinishStore(store_.StoreScore(board, name, points), board, points, std::move(reply));
    }
    case Request::GetAllScores: return GetAllScores(*form, std::move(reply));
    case Request::ChangeUsername: return ChangeUsername(*form, std::move(reply));
    }
    return Answer(std::move(reply), BoardCode::UnknownRequest, "Unknown request", 404);
}

void BoardService::HandleThen(Request request, std::string_view body, std::function<void(BoardReply)> then) {
    if (request != Request::StoreScore) return then(Handle(request, body));
    BoardReply reply;
    std::optional<FormFields> form;
    std::int32_t board = 0;
    std::int32_t points = 0;
    std::string_view name;
    if (!OpenRequest(body, form, reply) || !CheckStore(*form, reply, board, name, points)) return then(std::move(reply));
    store_.StoreScoreThen(board, name, points,
                          [this, board, points, reply = std::move(reply), done = std::move(then)](StoreOutcome outcome) mutable {
                              done(FinishStore(outcome, board, points, std::move(reply)));
                          });
}

namespace {

// Reads board_id into board, or says what is wrong with it in reply.
bool ReadBoard(const FormFields& form, std::int32_t& board, BoardCode& code, std::string& message) {
    const auto text = form.Find("board_id");
    if (!text) {
        code = BoardCode::MissingField, message = "Missing field: board_id";
        return false;
    }
    const auto parsed = FieldRules::ParseBoardId(*text);
    if (!parsed) {
        code = BoardCode::BadBoard, message = "Invalid board_id: expected a whole number from 0 to 2147483647";
        return false;
    }
    board = *parsed;
    return true;
}

bool ReadName(const FormFields& form, const char* field, int maxLength, std::string_view& name, BoardCode& code,
              std::string& message) {
    const auto text = form.Find(field);
    if (!text) {
        code = BoardCode::MissingField, message = std::string("Missing field: ") + field;
        return false;
    }
    const std::string problem = FieldRules::CheckName(*text, maxLength);
    if (!problem.empty()) {
        code = BoardCode::BadName, message = std::string("Invalid ") + field + ": " + problem;
        if (problem == "too long") message += " (at most " + std::to_string(maxLength) + " characters)";
        return false;
    }
    name = *text;
    return true;
}

}  // namespace

bool BoardService::CheckStore(const FormFields& form, BoardReply& reply, std::int32_t& board, std::string_view& name,
                              std::int32_t& points) const {
    BoardCode code = BoardCode::Ok;
    std::string message;
    const auto scoreText = form.Find("score");
    if (!scoreText) {
        reply = Answer(std::move(reply), BoardCode::MissingField, "Missing field: score");
        return false;
    }
    const auto parsed = FieldRules::ParseScore(*scoreText);
    if (!parsed) {
        reply = Answer(std::move(reply), BoardCode::BadScore, "Invalid score: expected a finite number from 0 to 2147483647");
        return false;
    }
    if (!ReadName(form, "username", maxNameLength_, name, code, message) || !ReadBoard(form, board, code, message)) {
        reply = Answer(std::move(reply), code, message);
        return false;
    }
    points = *parsed;
    reply.logDetails = "board=" + std::to_string(board) + " name=\"" + RequestLog::Escape(name) +
                       "\" points=" + std::to_string(points);
    return true;
}

BoardReply BoardService::FinishStore(const StoreOutcome& outcome, std::int32_t board, std::int32_t points,
                                     BoardReply reply) {
    if (!outcome.Ok()) {
        reply.logDetails += " storage=\"" + RequestLog::Escape(outcome.reason, 200) + "\"";
        return Answer(std::move(reply), BoardCode::Unavailable, "Storage unavailable, try again", 503);
    }
    cache_.NoteStore(board, points);
    return Answer(std::move(reply), BoardCode::Ok, "OK");
}

BoardReply BoardService::GetAllScores(const FormFields& form, BoardReply reply) {
    BoardCode code = BoardCode::Ok;
    std::string message;
    std::int32_t board = 0;
    if (!ReadBoard(form, board, code, message)) return Answer(std::move(reply), code, message);
    reply.logDetails = "board=" + std::to_string(board);

    if (auto kept = cache_.Find(board)) {
        reply.body = std::move(kept);
        return reply;
    }
    const BoardCache::Version version = cache_.CurrentVersion(board);
    StoreOutcome outcome = store_.FetchTop(board, kTopRows);
    if (!outcome.Ok()) {
        reply.logDetails += " storage=\"" + RequestLog::Escape(outcome.reason, 200) + "\"";
        return Answer(std::move(reply), BoardCode::Unavailable, "Storage unavailable, try again", 503);
    }
    auto body = std::make_shared<const std::string>(EntriesBody(outcome.entries));
    const std::int32_t lowest = outcome.entries.empty() ? 0 : outcome.entries.back().points;
    cache_.Keep(board, version, body, static_cast<int>(outcome.entries.size()), lowest, kTopRows);
    reply.body = std::move(body);
    return reply;
}

BoardReply BoardService::ChangeUsername(const FormFields& form, BoardReply reply) {
    BoardCode code = BoardCode::Ok;
    std::string message;
    std::int32_t board = 0;
    if (!ReadBoard(form, board, code, message)) return Answer(std::move(reply), code, message);
    std::string_view newName;
    if (!ReadName(form, "new_name", maxNameLength_, newName, code, message)) return Answer(std::move(reply), code, message);
    // The old name only has to be one the board could hold; a row under it must exist anyway.
    std::string_view oldName;
    if (!ReadName(form, "old_name", FieldRules::kMaxOldNameLength, oldName, code, message)) {
        return Answer(std::move(reply), code, message);
    }

    reply.logDetails = "board=" + std::to_string(board) + " old=\"" + RequestLog::Escape(oldName) + "\" new=\"" +
                       RequestLog::Escape(newName) + "\"";
    StoreOutcome outcome = store_.ChangeName(board, oldName, newName, kTopRows);
    switch (outcome.kind) {
    case StoreOutcome::Kind::Ok:
        if (oldName != newName) cache_.NoteChange(board);
        reply.body = std::make_shared<const std::string>(EntriesBody(outcome.entries));
        return reply;
    case StoreOutcome::Kind::OldNameUnknown:
        return Answer(std::move(reply), BoardCode::UserNotFound, "User not found");
    case StoreOutcome::Kind::NewNameTaken:
        return Answer(std::move(reply), BoardCode::NameTaken, "Username already taken");
    case StoreOutcome::Kind::Failed:
        break;
    }
    reply.logDetails += " storage=\"" + RequestLog::Escape(outcome.reason, 200) + "\"";
    return Answer(std::move(reply), BoardCode::Unavailable, "Storage unavailable, try again", 503);
}

}  // namespace vortex
