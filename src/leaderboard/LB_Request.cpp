/*
 * Gives the leaderboard requests their sending, retrying and answer reading. A derived class
 * starts its routine through StartRequestRoutine, posts with Send and, when the transfer failed,
 * calls QueueResend and ends; Queue then waits and calls the derived Resend, which starts a fresh
 * routine. ReadBoardAnswer turns a response body into one outcome plus the data that belongs to
 * it.
 */
#include "leaderboard/LB_Request.h"

#include "leaderboard/LeaderboardResult.h"
#include "leaderboard/RequestStatus.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/net/HttpClient.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace vortex {

void LB_Request::Awake() {
    // A controller that removes itself at once takes its fetch component with it: nothing to keep.
    if (!gameObject().IsDestroyed()) engine().scenes.KeepAcrossLoads(gameObject());
}

RoutineId LB_Request::StartRequestRoutine(Routine routine) {
    return engine().routines.Start(std::move(routine), RoutineGroup::Persistent, this);
}

HttpRequestHandle LB_Request::Send(std::string_view path, const HttpForm& form) {
    // Joined without a separator; the request classes' paths bring their own leading slash.
    return engine().http().PostForm(engine().settings.leaderboardBaseAddress + std::string(path), form);
}

void LB_Request::QueueResend(std::string_view what, const HttpResponse& response) {
    // The flag is not set back, so a component that is used again stays quiet about later failures
    // too.
    if (!failureLogged_) {
        failureLogged_ = true;
        // A status of 503 reads "HTTP status 503"; status 0 falls back to the transfer's error
        // text.
        const std::string why = response.status != 0 ? "HTTP status " + std::to_string(response.status) : response.error;
        engine().log.Write(LogSeverity::Warning, "leaderboard",
                           std::string(what) + " got no answer (" + why + "); sending it again every 5 s");
    }
    StartRequestRoutine(Queue());
}

void LB_Request::LogServiceWarning(const std::string& msg) {
    engine().log.Write(LogSeverity::Warning, "leaderboard warning", msg);
}

LB_Request::BoardAnswer LB_Request::ReadBoardAnswer(const HttpResponse& response, std::string_view what) {
    BoardAnswer answer;
    // With exceptions off, a body that is not JSON gives a discarded value instead of throwing
    // inside the routine.
    const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, /*allow_exceptions=*/false);
    std::string why;
    const std::optional<RequestStatus> status = RequestStatus::Read(body, why);
    if (!status) {
        engine().log.Write(LogSeverity::Warning, "leaderboard",
                           "the " + std::string(what) + " answer cannot be read (" + why + ")");
        return answer;
    }
    // Tested before the board is looked for, so an answer with a non-zero code leaves entries
    // empty.
    if (status->status.code != 0) {
        LogServiceWarning(status->status.msg);
        answer.outcome = BoardAnswer::Outcome::ServiceError;
        answer.code = status->status.code;
        return answer;
    }
    std::optional<LeaderboardResult> board = LeaderboardResult::Read(body, why);
    if (!board) {
        engine().log.Write(LogSeverity::Warning, "leaderboard",
                           "the board of the " + std::string(what) + " answer cannot be read (" + why + ")");
        answer.outcome = BoardAnswer::Outcome::NoBoard;
        return answer;
    }
    answer.outcome = BoardAnswer::Outcome::Board;
    answer.entries = std::move(board->entries);
    answer.verified = board->verified;
    return answer;
}

Routine LB_Request::Queue() {
    co_await WaitSeconds{kResendSeconds};
    Resend();
}

}  // namespace vortex
