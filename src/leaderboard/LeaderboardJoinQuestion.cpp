/*
 * Decides by whether the answer's key exists, not by its value, so a saved no keeps the question
 * hidden on later visits too.
 */
#include "leaderboard/LeaderboardJoinQuestion.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace vortex {

void LeaderboardJoinQuestion::OnEnable() {
    if (question) question->SetActive(!engine().Save().HasKey(kLeaderboardAcceptedKey));
}

void LeaderboardJoinQuestion::Answer(bool joins) {
    engine().Save().SaveBool(kLeaderboardAcceptedKey, joins);
    if (question) question->SetActive(false);
}

}  // namespace vortex
