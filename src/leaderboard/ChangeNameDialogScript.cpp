/*
 * Maps each subscribed event to a dialog state and a feedback text. Opening depends on the saved
 * consent; cancelling and a completed name change both close the dialog and empty the line. The
 * checking, name-exists and profanity events change only the text, so an open dialog stays open
 * for another try.
 */
#include "leaderboard/ChangeNameDialogScript.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITextField.h"
#include "wiring/EventName.h"

namespace vortex {

namespace {

constexpr std::string_view kLeaderboardAcceptedKey = "LeaderboardAccepted";
constexpr std::string_view kNameHintTerm = "enterName";

}  // namespace

void ChangeNameDialogScript::Start() {
    EventBus& events = engine().events;
    events.Subscribe(EventName::ChangeUserNameButton, [this] { OnChangeUserNameButton(); });
    events.Subscribe(EventName::CancelChangeName, [this] { OnCancelChangeName(); });
    events.Subscribe(EventName::ChangedUserName, [this] { OnChangedUserName(); });
    events.Subscribe(EventName::NameExistsAlready, [this] { OnNameExistsAlready(); });
    events.Subscribe(EventName::CheckingName, [this] { OnCheckingName(); });
    events.Subscribe(EventName::Profanity, [this] { OnProfanity(); });
    events.Subscribe(EventName::LeaderboardButton, [this] { OnLeaderboardButton(); });
}

// Also runs when the dialog was never opened; Close and SetFeedback do no harm then, since they
// only set the hidden state and an empty text again.
void ChangeNameDialogScript::OnDisable() {
    Close();
    SetFeedback({});
}

void ChangeNameDialogScript::OnChangeUserNameButton() {
    // Without the player's consent the name is never sent anywhere; an absent answer is a no.
    if (engine().Save().LoadBool(kLeaderboardAcceptedKey, false)) {
        Open();
        // Removes what an earlier attempt left, such as the participation-off line.
        SetFeedback({});
    } else {
        // The dialog is not opened here, so the refusal shows on the feedback line outside it.
        SetFeedback(kParticipationOffText);
        engine().events.Emit(EventName::PickedInvalid);
    }
}

void ChangeNameDialogScript::OnCancelChangeName() {
    Close();
    SetFeedback({});
}

void ChangeNameDialogScript::OnChangedUserName() {
    Close();
    SetFeedback({});
}

void ChangeNameDialogScript::OnNameExistsAlready() { SetFeedback(kNameExistsText); }

void ChangeNameDialogScript::OnCheckingName() { SetFeedback(kLoadingText); }

void ChangeNameDialogScript::OnProfanity() { SetFeedback(kInvalidNameText); }

void ChangeNameDialogScript::OnLeaderboardButton() { SetFeedback({}); }

bool ChangeNameDialogScript::IsOpen() const { return changeNameDialogObject && changeNameDialogObject->ActiveSelf(); }

// Without a dialog object the name field is left alone too, so it never takes the keyboard for a
// dialog that cannot be shown.
void ChangeNameDialogScript::Open() {
    if (!changeNameDialogObject) return;
    changeNameDialogObject->SetActive(true);
    if (nameField) {
        // Translated at each opening, so a language changed in between shows up in the hint.
        nameField->placeholder = engine().localisation.Translate(kNameHintTerm);
        nameField->Focus();
    }
}

void ChangeNameDialogScript::Close() {
    // The field gives up the keyboard before the dialog is hidden, so typing does not go on into
    // an invisible field.
    if (nameField) nameField->Blur();
    if (changeNameDialogObject) changeNameDialogObject->SetActive(false);
}

void ChangeNameDialogScript::SetFeedback(std::string_view text) {
    if (feedBackText) feedBackText->SetText(text);
}

}  // namespace vortex
