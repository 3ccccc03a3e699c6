// The four requests. Every request first needs a readable form and the right access key; only
// then are its other fields read, so a caller without the key learns nothing about them. Fields
// are checked in the order the game sends them and the first fault is the answer.
#include "BoardService.h"

#include "FieldRules.h"
#include "RequestLog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <future>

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

// A board answer; a verified board's says so, so the game can mark its totals as played ones.
std::string EntriesBody(const std::vector<BoardEntry>& entries, bool verified) {
    // Made an array explicitly: a default-constructed value is null, and a board with no rows
    // would then answer entries as null instead of [].
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const BoardEntry& e : entries) list.push_back({{"rank", e.rank}, {"name", e.name}, {"points", e.points}});
    nlohmann::ordered_json body = {{"status", StatusJson(BoardCode::Ok, "OK")}, {"entries", std::move(list)}};
    if (verified) body["verified"] = true;
    return Dump(body);
}

// Takes the reply by value and hands it back, changing the status, code and body but not
// logDetails, so what was noted for the log before a refusal is still logged. Faults in a
// request's fields are answered with HTTP 200 and told apart by the code; callers pass 404 or 503
// for an unknown request or a service that cannot answer now.
BoardReply Answer(BoardReply reply, BoardCode code, std::string_view message, int httpStatus = 200) {
    reply.httpStatus = httpStatus;
    reply.code = code;
    reply.body = std::make_shared<const std::string>(BoardService::StatusBody(code, message));
    return reply;
}

}  // namespace

BoardService::BoardService(BoardStore& store, AccessKeys keys, int maxNameLength, std::chrono::milliseconds cacheAge)
    : store_(store), keys_(std::move(keys)), maxNameLength_(maxNameLength), cache_(cacheAge) {}

RunSettings RunSettingsOf(const BoardOptions& options) {
    RunSettings settings;
    settings.limits.levelsFolder = options.levelsFolder;
    settings.limits.maxFrames = options.maxRunFrames;
    settings.limits.maxWallTime = std::chrono::seconds(options.runSeconds);
    settings.limits.maxStartingStock = options.maxStartingStock;
    settings.limits.maxStartingGems = options.maxStartingGems;
    settings.maxRunBytes = options.maxRunBytes;
    settings.verifiedBoards.insert(options.verifiedBoards.begin(), options.verifiedBoards.end());
    settings.keepRuns = options.keepRuns;
    return settings;
}

// Turns on submitrun, which answers 404 while pool_ is null. The pool is kept by address and has
// to outlive its use here. The members are set without a lock while request and pool threads read
// them, so this belongs before the first request.
void BoardService::AcceptRuns(RunVerifierPool& pool, RunVerifier verifier, RunSettings settings) {
    pool_ = &pool;
    verifier_ = std::move(verifier);
    runs_ = std::move(settings);
}

// Matches the whole path, case included: /api/v1/leaderboards/storescore leaves storescore after
// the prefix, while storescore/ or StoreScore finds no match. out is written only when the result
// is true.
bool BoardService::RequestOf(std::string_view path, Request& out) {
    if (!path.starts_with(kPathPrefix)) return false;
    const std::string_view name = path.substr(kPathPrefix.size());
    if (name == "storescore") out = Request::StoreScore;
    else if (name == "getallscores") out = Request::GetAllScores;
    else if (name == "changeusername") out = Request::ChangeUsername;
    else if (name == "submitrun") out = Request::SubmitRun;
    else return false;
    return true;
}

std::string BoardService::StatusBody(BoardCode code, std::string_view message) {
    return Dump({{"status", StatusJson(code, message)}});
}

BoardReply BoardService::ErrorReply(int httpStatus, BoardCode code, std::string_view message) {
    return Answer(BoardReply{}, code, message, httpStatus);
}

// The gate each request passes first. On false, reply is the finished answer; on true, form holds
// the decoded fields. The caller owns form and must keep it while it uses the string_views that
// Find hands out.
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
    case Request::SubmitRun: {
        // Waits here for the pool's answer: used where the caller cannot be answered later.
        std::promise<BoardReply> answered;
        // get() further down waits until the callback has set the value, which also keeps answered
        // alive for the callback's reference to it. This relies on SubmitRun calling back exactly
        // once: with no call get() would wait forever, and a second set_value would throw. A
        // refusal calls back before SubmitRun returns, and the value is then ready at once.
        std::future<BoardReply> answer = answered.get_future();
        SubmitRun(*form, std::move(reply), [&answered](BoardReply done) { answered.set_value(std::move(done)); });
        return answer.get();
    }
    }
    return Answer(std::move(reply), BoardCode::UnknownRequest, "Unknown request", 404);
}

// then can run before this returns, on the calling thread, as it does for refusals and for the
// requests passed on to Handle, or later on another thread, as for a queued run. Callers have to
// be ready for both.
void BoardService::HandleThen(Request request, std::string_view body, std::function<void(BoardReply)> then) {
    if (request == Request::SubmitRun) {
        BoardReply reply;
        std::optional<FormFields> form;
        if (!OpenRequest(body, form, reply)) return then(std::move(reply));
        return SubmitRun(*form, std::move(reply), std::move(then));
    }
    if (request != Request::StoreScore) return then(Handle(request, body));
    BoardReply reply;
    std::optional<FormFields> form;
    std::int32_t board = 0;
    std::int32_t points = 0;
    std::string_view name;
    // CheckStore is given *form, so it may only run after OpenRequest has succeeded; the || sees
    // to that. Whichever of the two fails leaves its refusal in reply.
    if (!OpenRequest(body, form, reply) || !CheckStore(*form, reply, board, name, points)) return then(std::move(reply));
    // The reply, with its log details, travels inside the callback until the outcome is known. The
    // callback moves it out, so it can be run once, and it holds this, so the service has to stay
    // alive until pending stores have answered.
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

// Works like ReadBoard, for whichever name field the caller asks for. name becomes a view of the
// form's text, not a copy, so it is valid while the form is. On false name is untouched, and code
// and message say why.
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
        // Adds the limit by recognising CheckName's exact wording, so a change of that text there
        // has to be followed here. With a limit of 32, username gives "Invalid username: too long
        // (at most 32 characters)".
        if (problem == "too long") message += " (at most " + std::to_string(maxLength) + " characters)";
        return false;
    }
    name = *text;
    return true;
}

}  // namespace

// Shared by storescore and submitrun. Checks score, then username, then board_id, and stops at the
// first fault, so a request with a bad score and no board_id is told about the score. logDetails
// is set here, on success alone; later steps append to it.
bool BoardService::ReadScoreFields(const FormFields& form, BoardReply& reply, std::int32_t& board,
                                   std::string_view& name, std::int32_t& points) const {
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

// SubmitRun calls ReadScoreFields directly and so skips the rule added here, which is how a
// verified board takes runs while it refuses plain scores.
bool BoardService::CheckStore(const FormFields& form, BoardReply& reply, std::int32_t& board, std::string_view& name,
                              std::int32_t& points) const {
    if (!ReadScoreFields(form, reply, board, name, points)) return false;
    // A verified board holds nothing that was not played: a bare score has no place on it.
    if (IsVerified(board)) {
        reply = Answer(std::move(reply), BoardCode::PlayedRunsOnly,
                       "Board " + std::to_string(board) + " ranks played runs only: send the run");
        return false;
    }
    return true;
}

BoardReply BoardService::FinishStore(const StoreOutcome& outcome, std::int32_t board, std::int32_t points,
                                     BoardReply reply) {
    if (!outcome.Ok()) {
        reply.logDetails += " storage=\"" + RequestLog::Escape(outcome.reason, 200) + "\"";
        return Answer(std::move(reply), BoardCode::Unavailable, "Storage unavailable, try again", 503);
    }
    // The cache is told after the store has succeeded. Told earlier, a read in between could fetch
    // the rows from before the store and keep them as current.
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
    const bool verified = IsVerified(board);
    // Read before the fetch on purpose. If a store is noted while the rows are being fetched, the
    // version handed to Keep is then an old one, which shows that the rows may lack that store;
    // read after the fetch, it would look current.
    const BoardCache::Version version = cache_.CurrentVersion(board);
    StoreOutcome outcome = verified ? store_.FetchVerifiedTop(board, kTopRows) : store_.FetchTop(board, kTopRows);
    if (!outcome.Ok()) {
        reply.logDetails += " storage=\"" + RequestLog::Escape(outcome.reason, 200) + "\"";
        return Answer(std::move(reply), BoardCode::Unavailable, "Storage unavailable, try again", 503);
    }
    auto body = std::make_shared<const std::string>(EntriesBody(outcome.entries, verified));
    // Takes the last row as the lowest, so it relies on the store returning rows best first. Keep
    // also gets the row count and kTopRows: on a full list a new score below lowest cannot change
    // the answer, while on a shorter one it can.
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
    const bool verified = IsVerified(board);
    StoreOutcome outcome = verified ? store_.ChangeVerifiedName(board, oldName, newName, kTopRows)
                                    : store_.ChangeName(board, oldName, newName, kTopRows);
    switch (outcome.kind) {
    case StoreOutcome::Kind::Ok:
        // Renaming to the same name leaves the rows as they were, so a kept answer for the board
        // is still right.
        if (oldName != newName) cache_.NoteChange(board);
        reply.body = std::make_shared<const std::string>(EntriesBody(outcome.entries, verified));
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

namespace {

// The answer code and message of a run the verifier would not or could not play.
std::pair<BoardCode, std::string_view> RefusalOf(RunVerdict::Kind kind) {
    switch (kind) {
    case RunVerdict::Kind::Played: break;
    case RunVerdict::Kind::Unreadable: return {BoardCode::BadRun, "Invalid run: it cannot be read"};
    case RunVerdict::Kind::OtherBuild: return {BoardCode::OtherBuild, "Run of another game build"};
    case RunVerdict::Kind::LevelDiffers: return {BoardCode::LevelDiffers, "Run of a level that differs from the service's"};
    case RunVerdict::Kind::StocksOverCap: return {BoardCode::StocksOverCap, "Run starts with more boosters or gems than allowed"};
    case RunVerdict::Kind::TooManyFrames: return {BoardCode::TooManyFrames, "Run is longer than the frame limit"};
    case RunVerdict::Kind::TooSlow: return {BoardCode::TooSlow, "Run took longer than the time limit to play"};
    case RunVerdict::Kind::NotPlayed: return {BoardCode::VerifierBusy, "Verifier busy, try again"};
    }
    return {BoardCode::BadRun, "Invalid run"};
}

// Uses the system clock because the time is stored with the result and has to keep its meaning
// after a restart; VerifyRun times the playing with the steady clock, which does not jump when the
// time is set.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// Each path leads to one call of then: on this thread for a refusal, or from the queued task with
// VerifyRun's answer. Handle's wait on its future depends on this.
void BoardService::SubmitRun(const FormFields& form, BoardReply reply, std::function<void(BoardReply)> then) {
    if (!pool_) return then(Answer(std::move(reply), BoardCode::UnknownRequest, "Unknown request", 404));
    std::int32_t board = 0;
    std::int32_t points = 0;
    std::string_view name;
    if (!ReadScoreFields(form, reply, board, name, points)) return then(std::move(reply));
    const auto run = form.Find("run");
    if (!run) return then(Answer(std::move(reply), BoardCode::MissingField, "Missing field: run"));
    reply.logDetails += " run=" + std::to_string(run->size()) + "B";
    if (run->size() > runs_.maxRunBytes) {
        return then(Answer(std::move(reply), BoardCode::RunTooLarge,
                           "Run too large (at most " + std::to_string(runs_.maxRunBytes) + " bytes)"));
    }
    // The job owns copies of what it needs: the form goes when this returns.
    auto job = std::make_shared<std::function<void(BoardReply)>>(std::move(then));
    // reply is copied into the task, not moved, because the refusal below still needs it, log
    // details included, when the run is not queued.
    const bool queued = pool_->TrySubmit(
        [this, board, name = std::string(name), points, bytes = std::string(*run), reply, job]() mutable {
            (*job)(VerifyRun(board, name, points, bytes, std::move(reply)));
        });
    if (!queued) {
        (*job)(Answer(std::move(reply), BoardCode::VerifierBusy, "Verifier busy, try again", 503));
    }
}

// Plays the run and stores its result if it wins and scores what was claimed. Every check comes
// before the store, so a refused run leaves nothing in storage. Playing and storing both happen on
// the thread that calls this.
BoardReply BoardService::VerifyRun(std::int32_t board, const std::string& name, std::int32_t points,
                                   const std::string& run, BoardReply reply) {
    const auto start = std::chrono::steady_clock::now();
    const RunVerdict verdict = verifier_(run, runs_.limits);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    reply.logDetails += " played=" + std::to_string(micros) + "us";
    if (verdict.kind != RunVerdict::Kind::Played) {
        if (!verdict.detail.empty()) reply.logDetails += " why=\"" + RequestLog::Escape(verdict.detail, 200) + "\"";
        const auto [code, message] = RefusalOf(verdict.kind);
        // A busy verifier gets 503 as a passing condition; the other refusals are ordinary answers
        // with HTTP 200 and their own code.
        return Answer(std::move(reply), code, message, code == BoardCode::VerifierBusy ? 503 : 200);
    }
    reply.logDetails += " level=" + std::to_string(verdict.level) + " frames=" + std::to_string(verdict.frames) +
                        " played_score=" + std::to_string(verdict.score);
    if (!verdict.won) return Answer(std::move(reply), BoardCode::NotWon, "Run does not win its level");
    // The claim has to match exactly, not merely stay within what was played: a claim of 900 for a
    // run that plays to 1000 is refused, and the message gives the 1000.
    if (verdict.score != points) {
        return Answer(std::move(reply), BoardCode::ScoreDiffers,
                      "Score differs from the run's: it plays to " + std::to_string(verdict.score));
    }
    RunResult result;
    result.board = board;
    result.name = name;
    result.level = verdict.level;
    result.points = verdict.score;
    result.frames = verdict.frames;
    result.verifiedAtMs = NowMs();
    if (runs_.keepRuns) result.run = run;
    const StoreOutcome outcome = store_.StoreRunResult(result);
    if (!outcome.Ok()) {
        reply.logDetails += " storage=\"" + RequestLog::Escape(outcome.reason, 200) + "\"";
        return Answer(std::move(reply), BoardCode::Unavailable, "Storage unavailable, try again", 503);
    }
    if (outcome.improved) {
        reply.logDetails += " total=" + std::to_string(outcome.total);
        if (IsVerified(board)) {
            // The total is 64-bit and is narrowed to 32 bits here, so it is capped at kMaxPoints
            // first. A total of 3000000000 cast directly would come out as -1294967296 and look
            // like a score too low to matter.
            cache_.NoteStore(board, static_cast<std::int32_t>(std::min<std::int64_t>(outcome.total, FieldRules::kMaxPoints)));
        }
    }
    return Answer(std::move(reply), BoardCode::Ok, "OK");
}

}  // namespace vortex
