// The leaderboard client stand-in: records each post and logs it; the network client replaces the
// body of StoreScore.
#include "leaderboard/LB_Controller.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <charconv>

namespace vortex {

LB_Controller* LB_Controller::instance = nullptr;

LB_Controller::~LB_Controller() {
    if (instance == this) instance = nullptr;
}

void LB_Controller::Awake() {
    if (instance && instance != this) {
        engine().log.Write("leaderboard: a controller exists already; the new one removes itself");
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
}

void LB_Controller::StoreScore(float score, std::string_view username) {
    storedScores.push_back({score, std::string(username)});
    char digits[32];
    const auto printed = std::to_chars(digits, digits + sizeof digits, score);
    engine().log.Write("leaderboard: store score " + std::string(digits, printed.ptr) + " for " +
                       std::string(username) + " (no network client yet, not sent)");
}

}  // namespace vortex
