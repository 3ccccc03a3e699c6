#include "leaderboard/LB_GetAllScores.h"

#include "leaderboard/LeaderboardResult.h"
#include "leaderboard/RequestStatus.h"
#include "platform/core/Engine.h"

#include <nlohmann/json.hpp>

namespace vortex {

OnGetAllScoresFinishedDelegate LB_GetAllScores::OnFinishedDelegate;

void LB_GetAllScores::GetAllScores(int boardid, std::string_view KEY) {
    m_boardid = boardid;
    API_KEY = std::string(KEY);
    StartRequestRoutine(WaitForRequest());
}

void LB_GetAllScores::Resend() { GetAllScores(m_boardid, API_KEY); }

void LB_GetAllScores::Deliver(const std::vector<LB_Entry>& entries, bool failed) {
    lastFetchFailed = failed;
    OnFinishedDelegate.Invoke(entries);
}

Routine LB_GetAllScores::WaitForRequest() {
    HttpForm form;
    form.Add("api_key", API_KEY).Add("board_id", std::to_string(m_boardid));
    const HttpRequestHandle request = Send(kPath, form);
    while (!request->IsDone()) co_await WaitFrame{};
    const HttpResponse& response = request->Response();
    if (response.IsTransportFailure()) {
        QueueResend("a board fetch", response);
        co_return;
    }
    const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, /*allow_exceptions=*/false);
    std::string why;
    const std::vector<LB_Entry> none;
    const std::optional<RequestStatus> status = RequestStatus::Read(body, why);
    if (!status) {
        engine().log.Write("leaderboard: the board answer cannot be read (" + why + "); the board is empty");
        Deliver(none, /*failed=*/true);
        co_return;
    }
    if (status->status.code != 0) {
        LogServiceWarning(status->status.msg);
        Deliver(none, /*failed=*/true);
        co_return;
    }
    const std::optional<LeaderboardResult> result = LeaderboardResult::Read(body, why);
    if (!result) {
        engine().log.Write("leaderboard: the board answer cannot be read (" + why + "); the board is empty");
        Deliver(none, /*failed=*/true);
        co_return;
    }
    Deliver(result->entries, /*failed=*/false);
}

}  // namespace vortex
