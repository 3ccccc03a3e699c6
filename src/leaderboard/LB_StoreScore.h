// One post of the player's total score to the online leaderboard. The object lives until the post
// gets an answer below HTTP status 400 (whatever its code: the body is not read), resending every
// 5 seconds until then, across scene loads.
#pragma once

#include "leaderboard/LB_Request.h"

#include <string>
#include <string_view>

namespace vortex {

class LB_StoreScore : public LB_Request {
public:
    static constexpr std::string_view kPath = "/api/v1/leaderboards/storescore";

    std::string API_KEY;
    std::string m_username;
    float m_score = 0.0f;
    int m_boardid = 0;

    /// Remembers the arguments and sends the post (its first step runs before this returns).
    void StoreScore(float score, std::string_view username, int boardid, std::string_view KEY);

    /// The score as the form carries it: a whole number from 0 to 2147483647 in plain decimal
    /// digits (also from eight digits on, where a float's general format would switch to exponent
    /// form and drop digits the service can read), anything else in general format with seven
    /// significant digits (a fraction, or a value the service refuses).
    static std::string ScoreText(float score);

protected:
    void Resend() override;

private:
    Routine WaitForRequest();
};

}  // namespace vortex
