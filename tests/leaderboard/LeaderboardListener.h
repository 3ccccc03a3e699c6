// A stand-in for the leaderboard screen in client tests: registers on the controller's two
// callback lists and keeps every delivery; unregisters when it goes.
#pragma once

#include "leaderboard/LB_Controller.h"

#include <utility>
#include <vector>

namespace vortex::test {

struct LeaderboardListener {
    std::vector<std::vector<LB_Entry>> boards;
    std::vector<std::pair<LB_ChangeUsernameResult, std::vector<LB_Entry>>> renames;

    LeaderboardListener() {
        LB_Controller::OnUpdatedScores.Add<&LeaderboardListener::OnLeaderboardUpdated>(*this);
        LB_Controller::OnUsernameChangedFinished.Add<&LeaderboardListener::OnUsernameChanged>(*this);
    }
    ~LeaderboardListener() {
        LB_Controller::OnUpdatedScores.RemoveAllOf(this);
        LB_Controller::OnUsernameChangedFinished.RemoveAllOf(this);
    }
    LeaderboardListener(const LeaderboardListener&) = delete;
    LeaderboardListener& operator=(const LeaderboardListener&) = delete;

    void OnLeaderboardUpdated(const std::vector<LB_Entry>& entries) { boards.push_back(entries); }
    void OnUsernameChanged(LB_ChangeUsernameResult result, const std::vector<LB_Entry>& entries) {
        renames.emplace_back(result, entries);
    }
};

}  // namespace vortex::test
