// One change of the player's leaderboard name. The object lives until an answer arrives (resending
// every 5 seconds after transport failures, across scene loads), delivers the result to the
// class-wide OnFinishedDelegate, then removes itself. An answer that is not JSON or has no readable
// status delivers UNREADABLE_ANSWER; code 0 without a readable board delivers OK with an empty
// board (the service did rename the player). Either way the caller always hears back.
#pragma once

#include "leaderboard/CallbackList.h"
#include "leaderboard/LB_ChangeUsernameResult.h"
#include "leaderboard/LB_Entry.h"
#include "leaderboard/LB_Request.h"

#include <string>
#include <string_view>
#include <vector>

namespace vortex {

/// Callbacks taking the result and the delivered board.
using OnChangeUsernameFinishedDelegate = CallbackList<LB_ChangeUsernameResult, const std::vector<LB_Entry>&>;

class LB_ChangeUsername : public LB_Request {
public:
    static constexpr std::string_view kPath = "/api/v1/leaderboards/changeusername";

    std::string API_KEY;
    int m_boardid = 0;
    std::string m_old_username;
    std::string m_new_username;
    /// Every result goes to the pairs listed at that moment.
    static OnChangeUsernameFinishedDelegate OnFinishedDelegate;

    /// Remembers the arguments and sends the change (its first step runs before this returns).
    void ChangeUsername(std::string_view oldName, std::string_view newName, std::string_view KEY, int boardid);

protected:
    void Resend() override;

private:
    Routine WaitForRequest();
    void Deliver(LB_ChangeUsernameResult result, const std::vector<LB_Entry>& entries);
};

}  // namespace vortex
