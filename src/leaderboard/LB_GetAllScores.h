// Fetches the board (the service's best rows) and hands it to whoever is on the class-wide
// OnFinishedDelegate. It sits on the controller's object and is reused; each fetch runs as its own
// routine, so fetches can overlap.
// A service error, or an answer that cannot be read, delivers an empty board (logged), so no caller
// waits for ever; lastFetchFailed tells such a board from the service's own empty one.
#pragma once

#include "leaderboard/CallbackList.h"
#include "leaderboard/LB_Entry.h"
#include "leaderboard/LB_Request.h"

#include <string>
#include <string_view>
#include <vector>

namespace vortex {

/// Callbacks taking the delivered board.
using OnGetAllScoresFinishedDelegate = CallbackList<const std::vector<LB_Entry>&>;

class LB_GetAllScores : public LB_Request {
public:
    static constexpr std::string_view kPath = "/api/v1/leaderboards/getallscores";

    /// Every delivered board goes to the pairs listed at that moment.
    static OnGetAllScoresFinishedDelegate OnFinishedDelegate;

    std::string API_KEY;
    int m_boardid = 0;
    /// Set before every delivery: true when the board delivered is empty because the fetch failed
    /// (a service error or an answer that cannot be read), false when the service sent that board.
    bool lastFetchFailed = false;
    /// Set before every delivery: true when the board delivered ranks verified totals.
    bool lastFetchVerified = false;

    /// Remembers the arguments and sends the fetch (its first step runs before this returns).
    void GetAllScores(int boardid, std::string_view KEY);

protected:
    void Resend() override;

private:
    Routine WaitForRequest();
    void Deliver(const std::vector<LB_Entry>& entries, bool failed, bool verified = false);
};

}  // namespace vortex
