// The name dialog of the leaderboard page: opens on the page's change-name button when the player
// takes part in the leaderboard, closes on cancel and on a taken name, and shows one line of
// feedback (refused name, checking, forbidden name, participation off). The feedback texts are
// fixed English lines. Hiding the page closes the dialog.
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace vortex {

class GameObject;
class UIText;
class UITextField;

class ChangeNameDialogScript : public Component {
public:
    static constexpr std::string_view kParticipationOffText = "Leaderboard participation turned off";
    static constexpr std::string_view kNameExistsText = "Name exists already";
    static constexpr std::string_view kLoadingText = "Loading...";
    static constexpr std::string_view kInvalidNameText = "Invalid name";

    /// The dialog (a modal panel), shown while open.
    GameObject* changeNameDialogObject = nullptr;
    /// The feedback line; it lies outside the dialog, so it is read also while the dialog is closed.
    UIText* feedBackText = nullptr;
    /// The dialog's name field, optional: when the dialog opens it gets the keyboard and its hint
    /// in the current language.
    UITextField* nameField = nullptr;

    /// Starts listening to the page's and the leaderboard's events.
    void Start() override;
    /// Closes the dialog and clears the feedback line.
    void OnDisable() override;

    void OnChangeUserNameButton();
    void OnCancelChangeName();
    void OnChangedUserName();
    void OnNameExistsAlready();
    void OnCheckingName();
    void OnProfanity();
    void OnLeaderboardButton();

    /// True while the dialog is shown.
    bool IsOpen() const;

private:
    void Open();
    void Close();
    void SetFeedback(std::string_view text);
};

}  // namespace vortex
