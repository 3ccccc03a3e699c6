/*
 * Fetches one board and delivers it to the static callback list. GetAllScores stores the board
 * number and key and starts WaitForRequest, which polls once a frame, then either queues a resend
 * or passes the decoded answer to Deliver.
 */
#include "leaderboard/LB_GetAllScores.h"

namespace vortex {

OnGetAllScoresFinishedDelegate LB_GetAllScores::OnFinishedDelegate;

void LB_GetAllScores::GetAllScores(int boardid, std::string_view KEY) {
    m_boardid = boardid;
    API_KEY = std::string(KEY);
    StartRequestRoutine(WaitForRequest());
}

void LB_GetAllScores::Resend() { GetAllScores(m_boardid, API_KEY); }

void LB_GetAllScores::Deliver(const std::vector<LB_Entry>& entries, bool failed, bool verified) {
    // Both flags are set before the call because LB_Controller::OnRequestFinished reads them from
    // inside it.
    lastFetchFailed = failed;
    lastFetchVerified = verified;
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
    // A service error, or an answer that cannot be read, delivers an empty board (logged).
    const BoardAnswer answer = ReadBoardAnswer(response, "board");
    // answer.verified keeps its default of false unless a board was read.
    Deliver(answer.entries, /*failed=*/answer.outcome != BoardAnswer::Outcome::Board, answer.verified);
}

}  // namespace vortex
