/*
 * Sends one rename to the leaderboard service and reports how it ended. ChangeUsername stores the
 * arguments and starts WaitForRequest, which posts them and polls once a frame. A transport
 * failure goes to the base class's timed resend, which comes back in through Resend; an answer
 * goes through Deliver, which ends the object.
 */
#include "leaderboard/LB_ChangeUsername.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace vortex {

OnChangeUsernameFinishedDelegate LB_ChangeUsername::OnFinishedDelegate;

void LB_ChangeUsername::ChangeUsername(std::string_view oldName, std::string_view newName, std::string_view KEY,
                                       int boardid) {
    // On a resend these views point into the members themselves; each temporary string is complete
    // before its member is replaced.
    m_old_username = std::string(oldName);
    m_new_username = std::string(newName);
    API_KEY = std::string(KEY);
    m_boardid = boardid;
    StartRequestRoutine(WaitForRequest());
}

void LB_ChangeUsername::Resend() { ChangeUsername(m_old_username, m_new_username, API_KEY, m_boardid); }

void LB_ChangeUsername::Deliver(LB_ChangeUsernameResult result, const std::vector<LB_Entry>& entries) {
    OnFinishedDelegate.Invoke(result, entries);
    scene().Destroy(gameObject());
}

Routine LB_ChangeUsername::WaitForRequest() {
    HttpForm form;
    form.Add("api_key", API_KEY).Add("board_id", std::to_string(m_boardid)).Add("new_name", m_new_username).Add("old_name", m_old_username);
    const HttpRequestHandle request = Send(kPath, form);
    while (!request->IsDone()) co_await WaitFrame{};
    const HttpResponse& response = request->Response();
    if (response.IsTransportFailure()) {
        QueueResend("a name change", response);
        co_return;
    }
    const BoardAnswer answer = ReadBoardAnswer(response, "name-change");
    switch (answer.outcome) {
        case BoardAnswer::Outcome::Unreadable: Deliver(LB_ChangeUsernameResult::UNREADABLE_ANSWER, {}); break;
        // The enum's fixed 32-bit type also holds codes without a name: -13 arrives as
        // USERNAME_ALREADY_TAKEN, 7 stays 7.
        case BoardAnswer::Outcome::ServiceError: Deliver(static_cast<LB_ChangeUsernameResult>(answer.code), {}); break;
        // The name was changed; a board that came with it unreadable leaves the board empty.
        case BoardAnswer::Outcome::NoBoard:
        case BoardAnswer::Outcome::Board: Deliver(LB_ChangeUsernameResult::OK, answer.entries); break;
    }
}

}  // namespace vortex
