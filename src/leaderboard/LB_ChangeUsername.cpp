#include "leaderboard/LB_ChangeUsername.h"

#include "leaderboard/LeaderboardResult.h"
#include "leaderboard/RequestStatus.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <nlohmann/json.hpp>

namespace vortex {

OnChangeUsernameFinishedDelegate LB_ChangeUsername::OnFinishedDelegate;

void LB_ChangeUsername::ChangeUsername(std::string_view oldName, std::string_view newName, std::string_view KEY,
                                       int boardid) {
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
    const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, /*allow_exceptions=*/false);
    std::string why;
    const std::vector<LB_Entry> none;
    const std::optional<RequestStatus> status = RequestStatus::Read(body, why);
    if (!status) {
        engine().log.Write("leaderboard: the name-change answer cannot be read (" + why + ")");
        Deliver(LB_ChangeUsernameResult::UNREADABLE_ANSWER, none);
        co_return;
    }
    if (status->status.code != 0) {
        LogServiceWarning(status->status.msg);
        Deliver(static_cast<LB_ChangeUsernameResult>(status->status.code), none);
        co_return;
    }
    const std::optional<LeaderboardResult> result = LeaderboardResult::Read(body, why);
    if (!result) {
        engine().log.Write("leaderboard: the name was changed but the board that came with it cannot be read (" + why + ")");
        Deliver(LB_ChangeUsernameResult::OK, none);
        co_return;
    }
    Deliver(LB_ChangeUsernameResult::OK, result->entries);
}

}  // namespace vortex
