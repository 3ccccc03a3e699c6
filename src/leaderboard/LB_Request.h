// What the leaderboard's three request components share: each posts its form to the service named
// in the build settings, survives scene loads with its scene object, and after a transport failure
// (no answer, or HTTP status 400 or above) sends the same request again 5 seconds of scaled time
// later, for as long as the game runs. Its routines are persistent: a scene load does not end them
// and pausing the game does not hold them (only the 5-second wait stands still at time scale 0).
// The fetch and the name change read their answers, which carry the board, the same way.
#pragma once

#include "leaderboard/LB_Entry.h"
#include "platform/core/Component.h"
#include "platform/net/HttpExchange.h"
#include "platform/net/HttpForm.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vortex {

class LB_Request : public Component {
public:
    /// Scaled seconds between a transport failure and the resend.
    static constexpr float kResendSeconds = 5.0f;

    /// Marks the object to survive scene loads.
    void Awake() override;

protected:
    /// Starts one of the component's request routines (persistent group, owned by the component).
    RoutineId StartRequestRoutine(Routine routine);
    /// Posts the form to the service's base address followed by path.
    HttpRequestHandle Send(std::string_view path, const HttpForm& form);
    /// After a transport failure: the first one of this component is logged (what, and why), then
    /// Queue sends the request again after kResendSeconds.
    void QueueResend(std::string_view what, const HttpResponse& response);
    /// Writes the service's message of a non-zero code to the log as a warning.
    void LogServiceWarning(const std::string& msg);

    /// An answer that should carry the board (a fetch's, a name change's), as read.
    struct BoardAnswer {
        enum class Outcome {
            Unreadable,    ///< not JSON, or no readable "status"
            ServiceError,  ///< a non-zero code (in code)
            NoBoard,       ///< code 0 without a readable board
            Board,         ///< code 0 and the board (in entries)
        };
        Outcome outcome = Outcome::Unreadable;
        std::int32_t code = 0;
        std::vector<LB_Entry> entries;
        bool verified = false;  ///< the board ranks verified totals
    };
    /// Reads an answer of a transfer that got one. What cannot be read is logged with the
    /// request's name (what), a service error as the service's warning.
    BoardAnswer ReadBoardAnswer(const HttpResponse& response, std::string_view what);
    /// Sends the same request again with the remembered values (the component's start operation).
    virtual void Resend() = 0;

private:
    Routine Queue();

    bool failureLogged_ = false;
};

}  // namespace vortex
