// A stand-in for the game's consent dialog, kept only until that dialog exists: whenever the
// leaderboard page opens and the player has not yet said whether they take part in the leaderboard
// ("LeaderboardAccepted" absent), a modal question asks them, and the answer is saved under that
// key. Without a yes no total is posted and the name cannot be changed. The real consent dialog
// replaces this question, and then this class goes.
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace vortex {

class GameObject;

class LeaderboardJoinQuestion : public Component {
public:
    static constexpr std::string_view kLeaderboardAcceptedKey = "LeaderboardAccepted";

    /// The question (a modal panel with yes and no buttons), hidden while not asked.
    GameObject* question = nullptr;

    /// The page opened: asks when the player has not answered yet.
    void OnEnable() override;
    /// Saves the answer and puts the question away.
    void Answer(bool joins);
};

}  // namespace vortex
