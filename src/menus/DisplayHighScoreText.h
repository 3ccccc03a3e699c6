// The victory screen's news lines: whether this win beat the level's best score (or what the best
// still is), and, when the new total was posted to the online leaderboard, that the player made it
// onto the board.
#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

#include <string_view>

namespace vortex {

class GameObject;
class UIText;

class DisplayHighScoreText : public Component {
public:
    /// Holder of the high-score line, hidden until the level's final score is known.
    GameObject* highScoreObject = nullptr;
    UIText* newHighScoreText = nullptr;
    /// Holder of the leaderboard line, hidden until the total reached the board.
    GameObject* leaderBoard = nullptr;
    UIText* leaderBoardText = nullptr;
    /// The line has been written for this level (the final score is announced twice per win).
    bool setHighScoreTextAlready = false;

    static constexpr std::string_view kPreviousScoreTerm = "previusScore";
    static constexpr std::string_view kNewHighScoreTerm = "newHighScore";
    static constexpr std::string_view kReachedLeaderboardTerm = "reachedLeaderboard";
    /// Save-file key of a level's best score, followed by the level's build index.
    static constexpr std::string_view kHighScoreKeyPrefix = "highScore";
    /// Real seconds between the leaderboard post and its line on the screen.
    static constexpr float kLeaderboardLineDelay = 0.3f;

    void Start() override;
    void OnDisable() override;

    void OnSetCurrentScore();
    void OnNewGlobalScore();

private:
    Routine ShowLeaderboardLine();
};

}  // namespace vortex
