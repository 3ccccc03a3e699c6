/*
 * Posts one total score and removes its object once the service has answered. StoreScore keeps the
 * values and starts WaitForRequest; after a transport failure the object stays, because Resend
 * sends again from those kept values.
 */
#include "leaderboard/LB_StoreScore.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <cmath>
#include <cstdio>

namespace vortex {

std::string LB_StoreScore::ScoreText(float score) {
    // 2^31: the first float above the service's largest score; every float from 2^24 up is whole.
    constexpr float kPastLargest = 2147483648.0f;
    // The upper bound also keeps the cast in range, and NaN fails the first comparison. 12345678
    // is written "12345678" here, where the format below would give "1.234568e+07".
    if (score >= 0.0f && score < kPastLargest && std::trunc(score) == score) {
        return std::to_string(static_cast<long long>(score));
    }
    char text[32];
    // For example, -5 gives "-5" and 2.5 gives "2.5".
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(score));
    return text;
}

void LB_StoreScore::StoreScore(float score, std::string_view username, int boardid, std::string_view KEY) {
    m_score = score;
    m_username = std::string(username);
    m_boardid = boardid;
    API_KEY = std::string(KEY);
    StartRequestRoutine(WaitForRequest());
}

void LB_StoreScore::Resend() { StoreScore(m_score, m_username, m_boardid, API_KEY); }

Routine LB_StoreScore::WaitForRequest() {
    HttpForm form;
    form.Add("api_key", API_KEY).Add("score", ScoreText(m_score)).Add("username", m_username).Add("board_id", std::to_string(m_boardid));
    const HttpRequestHandle request = Send(kPath, form);
    while (!request->IsDone()) co_await WaitFrame{};
    if (request->Response().IsTransportFailure()) {
        QueueResend("a score post", request->Response());
        co_return;
    }
    scene().Destroy(gameObject());
}

}  // namespace vortex
