// Builds the content of the main menu's leaderboard page: the ten rows of the global board, the
// player's name and total, the line shown when the board cannot be loaded, the change-name button,
// the name dialog with its field and feedback line, and the question whether the player takes part.
#pragma once

#include <string>

namespace vortex {

class GameObject;
class Scene;

/// File name of the forbidden-word list in the game's data folder.
inline constexpr const char* kBadWordsFileName = "badwords.txt";

/// Fills canvas (the page "LeaderboardCanvas", centred on the screen, holding its title and back
/// button) and makes the leaderboard client when the run has none yet. The forbidden words are
/// read from the game's data folder.
void BuildLeaderboardPanel(Scene& scene, GameObject& canvas);
/// The same with the forbidden words read from dataDir/badwords.txt (tests, an installed copy).
void BuildLeaderboardPanel(Scene& scene, GameObject& canvas, const std::string& dataDir);

}  // namespace vortex
