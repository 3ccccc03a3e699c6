// The game's client of the online leaderboard. For now a stand-in without a network: it keeps every
// score it is asked to post, in order, and writes one log line for each. The scene's controller is
// reached through LB_Controller::instance.
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace vortex {

class LB_Controller : public Component {
public:
    /// One post asked of the controller.
    struct StoredScore {
        float score = 0.0f;
        std::string username;
    };

    /// The single controller; set when it wakes, cleared when it goes.
    static LB_Controller* instance;

    ~LB_Controller() override;

    /// Every post asked for, oldest first.
    std::vector<StoredScore> storedScores;

    /// Becomes the instance; a second controller removes its own object.
    void Awake() override;

    /// Posts the player's total score (a whole number carried as a float) under the player's name.
    /// Nothing is reported back.
    void StoreScore(float score, std::string_view username);
};

}  // namespace vortex
