/*
 * Sends the run of a won level to the service. SendWon checks the saved acceptance flag, the name
 * and that a controller exists, then hands the run to the controller, which builds the request
 * object and calls SubmitRun with its board and key. WaitForRequest posts, polls once a frame, and
 * either queues a resend or logs a refusal, if there is one, and destroys the object.
 */
#include "leaderboard/LB_SubmitRun.h"

#include "leaderboard/LB_Controller.h"
#include "platform/save/SaveFile.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <nlohmann/json.hpp>

namespace vortex {

namespace {

constexpr std::string_view kLeaderboardAcceptedKey = "LeaderboardAccepted";
constexpr std::string_view kUserNameKey = "userName";

}  // namespace

void LB_SubmitRun::SendWon(Engine& engine, int score, std::string run) {
    const SaveFile& save = engine.Save();
    // A missing or false entry ends here without a log line; the two checks below each write one.
    if (!save.HasKey(kLeaderboardAcceptedKey) || !save.LoadBool(kLeaderboardAcceptedKey)) return;
    const std::string userName = save.LoadString(kUserNameKey);
    if (userName.empty()) {
        engine.log.Write(LogSeverity::Info, "leaderboard", "no leaderboard name saved; the run is not sent");
        return;
    }
    if (!LB_Controller::instance) {
        engine.log.Write(LogSeverity::Info, "leaderboard", "no leaderboard client; the run is not sent");
        return;
    }
    LB_Controller::instance->SubmitRun(std::move(run), score, userName);
}

void LB_SubmitRun::SubmitRun(std::string run, int score, std::string_view username, int boardid, std::string_view KEY) {
    m_run = std::move(run);
    m_score = score;
    m_username = std::string(username);
    m_boardid = boardid;
    API_KEY = std::string(KEY);
    StartRequestRoutine(WaitForRequest());
}

// The members still hold the request, so the routine starts directly instead of passing the run
// through SubmitRun again.
void LB_SubmitRun::Resend() { StartRequestRoutine(WaitForRequest()); }

Routine LB_SubmitRun::WaitForRequest() {
    HttpForm form;
    form.Add("api_key", API_KEY)
        .Add("score", std::to_string(m_score))
        .Add("username", m_username)
        .Add("board_id", std::to_string(m_boardid))
        .Add("run", m_run);
    const HttpRequestHandle request = Send(kPath, form);
    while (!request->IsDone()) co_await WaitFrame{};
    if (request->Response().IsTransportFailure()) {
        QueueResend("a run post", request->Response());
        co_return;
    }
    // A refused run is worth a line: it says the game and the service disagree about a level.
    const nlohmann::json body = nlohmann::json::parse(request->Response().body, nullptr, /*allow_exceptions=*/false);
    // find is asked only of an object; for other JSON or unparsable text end() means no status,
    // and nothing is logged.
    const auto status = body.is_object() ? body.find("status") : body.end();
    if (status != body.end() && status->is_object() && status->value("code", 0) != 0) {
        LogServiceWarning(status->value("msg", std::string("the run was refused")));
    }
    scene().Destroy(gameObject());
}

}  // namespace vortex
