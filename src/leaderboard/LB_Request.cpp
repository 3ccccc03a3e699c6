#include "leaderboard/LB_Request.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace vortex {

void LB_Request::Awake() {
    // A controller that removes itself at once takes its fetch component with it: nothing to keep.
    if (!gameObject().IsDestroyed()) engine().scenes.KeepAcrossLoads(gameObject());
}

RoutineId LB_Request::StartRequestRoutine(Routine routine) {
    return engine().routines.Start(std::move(routine), RoutineGroup::Persistent, this);
}

HttpRequestHandle LB_Request::Send(std::string_view path, const HttpForm& form) {
    return engine().http().PostForm(engine().settings.leaderboardBaseAddress + std::string(path), form);
}

void LB_Request::QueueResend(std::string_view what, const HttpResponse& response) {
    if (!failureLogged_) {
        failureLogged_ = true;
        const std::string why = response.status != 0 ? "HTTP status " + std::to_string(response.status) : response.error;
        engine().log.Write("leaderboard: " + std::string(what) + " got no answer (" + why +
                           "); sending it again every 5 s");
    }
    StartRequestRoutine(Queue());
}

void LB_Request::LogServiceWarning(const std::string& msg) { engine().log.Write("leaderboard warning: " + msg); }

Routine LB_Request::Queue() {
    co_await WaitSeconds{kResendSeconds};
    Resend();
}

}  // namespace vortex
