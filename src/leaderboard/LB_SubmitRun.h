// One won level's run, sent to the online leaderboard to be played again there and ranked on a
// verified board. Like a score post, the object lives until the post gets an answer below HTTP
// status 400 (a refusal of the run included: sending it again would be refused again), resending
// every 5 seconds until then (offline, the service busy), across scene loads.
#pragma once

#include "leaderboard/LB_Request.h"

#include <string>
#include <string_view>

namespace vortex {

class LB_SubmitRun : public LB_Request {
public:
    static constexpr std::string_view kPath = "/api/v1/leaderboards/submitrun";

    std::string API_KEY;
    std::string m_username;
    /// The level's score as the run plays it.
    int m_score = 0;
    int m_boardid = 0;
    /// The run file's bytes.
    std::string m_run;

    /// Sends a won level's run (its file's text) that played to score, when the player takes part
    /// in the leaderboard under a saved name and the run has a client to go through; otherwise
    /// says in the log why it stays at home.
    static void SendWon(Engine& engine, int score, std::string run);

    /// Remembers the arguments and sends the post (its first step runs before this returns).
    void SubmitRun(std::string run, int score, std::string_view username, int boardid, std::string_view KEY);

protected:
    void Resend() override;

private:
    Routine WaitForRequest();
};

}  // namespace vortex
