// The leaderboard page of the main menu: fills the ten rows of the global board from the client,
// shows the player's name and local total, keeps "lowestGlobalTotalScore" (the total a win must beat
// to be posted) up to date, and changes the player's name on the dialog's OK after testing it
// against the list of forbidden words. It gives its first player a name ("User" and digits).
#pragma once

#include "leaderboard/LB_ChangeUsernameResult.h"
#include "leaderboard/LB_Entry.h"
#include "platform/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace vortex {

class GameObject;
class UIText;
class UITextField;

class Leaderboard : public Component {
public:
    /// Generated names are "User" and a number drawn from [0, kUserNumberLimit).
    static constexpr int kUserNumberLimit = 99'999'999;
    /// How many rows of the board are shown at most.
    static constexpr int kShownRows = 10;

    /// The rows' name texts, top row first.
    std::vector<UIText*> rankingUserNames;
    /// The rows' total texts, in the same order.
    std::vector<UIText*> rankingUserScores;
    /// A bar behind each row, in the same order, shown behind the row that holds the player's name.
    std::vector<GameObject*> ownRowHighlights;
    /// Shows the player's name.
    UIText* thisUserNameText = nullptr;
    /// The name dialog's field: the wanted name.
    UITextField* inputedText = nullptr;
    /// Shows the player's local total score.
    UIText* currentTotalScore = nullptr;
    /// The whole text of the forbidden-word list, one word per line (data/badwords.txt).
    std::string badWordsFile;
    /// Shown while the board could not be loaded.
    GameObject* errorText = nullptr;
    /// Shown under a board of verified totals: says every total on it was played again.
    GameObject* verifiedMark = nullptr;
    /// The player's name, as posted to the board.
    std::string userName;
    /// Scratch text for the name test.
    std::string stringBuilder;
    /// A name change was sent and its result has not come back.
    bool nameChangeInProgress = false;
    /// The forbidden words; empty until loaded.
    std::vector<std::string> badWords;

    /// Takes its two client registrations off the client's lists.
    ~Leaderboard() override;

    /// Takes or makes the player's name, shows it and the total, asks the client for the board and
    /// starts listening.
    void Start() override;

    /// A board arrived: fills up to ten rows and saves the tenth row's total as
    /// "lowestGlobalTotalScore", or 0 while the board has fewer rows; an empty board shows
    /// errorText instead, and one that stands for a failed fetch leaves the saved total alone.
    void OnLeaderboardUpdated(const std::vector<LB_Entry>& entries);
    /// The result of a name change.
    void OnUsernameChaged(LB_ChangeUsernameResult result, const std::vector<LB_Entry>& entries);

    /// True when the word, without its spaces and in lower case, holds a forbidden word.
    bool IsWordProfanity(std::string_view word);
    /// Splits badWordsFile into badWords unless they are loaded already. Empty lines are skipped:
    /// an empty entry occurs in every name and would forbid them all.
    void LoadBadWords();

    /// Shows the highlight of every row that shows the player's name and hides the others.
    void HighlightOwnRow();

    /// The dialog's OK: tests the wanted name and sends the change (one at a time).
    void OnOKChangeName();
    /// The menu's leaderboard button.
    void OnLeaderboardButton();

private:
    void TakeNewName();
    bool registeredForBoards_ = false;
    bool registeredForChanges_ = false;
};

/// Lower-cases UTF-8 text: ASCII and the Latin, Greek and Cyrillic capitals the game's languages
/// use; every other character (and broken UTF-8) stays as it is.
std::string LowerCaseName(std::string_view utf8);

}  // namespace vortex
