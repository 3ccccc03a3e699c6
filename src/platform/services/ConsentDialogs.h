// The desktop's own terms and consent dialogs: two modal cards over the menu. The terms card links
// to the terms of service and the privacy policy and has an accept button; the consent card shows
// the sections it is given (a switch per toggle section, a button for a button section), the
// privacy policies and an OK button. The scene builder makes the cards' objects and hands them
// over; the sections' texts arrive with each request.
#pragma once

#include "platform/core/Component.h"
#include "platform/services/Consent.h"

#include <functional>
#include <string>
#include <vector>

namespace vortex {

class GameObject;
class UIButton;
class UIText;

class ConsentDialogs : public Component, public ConsentPrompt {
public:
    struct SectionRow {
        GameObject* row = nullptr;
        UIText* title = nullptr;
        /// The section's text, broken into these lines.
        std::vector<UIText*> textLines;
        /// Toggle rows: the switch; button rows: the button. Its label says "On"/"Off" or the
        /// section's button label.
        UIButton* button = nullptr;
        UIText* buttonLabel = nullptr;
    };

    GameObject* termsDialog = nullptr;
    UIButton* termsLink = nullptr;
    UIButton* privacyLink = nullptr;
    UIButton* acceptButton = nullptr;

    GameObject* consentDialog = nullptr;
    /// Rows for the toggle sections, in order, then the one button row.
    std::vector<SectionRow> toggleRows;
    SectionRow buttonRow;
    UIText* policiesText = nullptr;
    UIButton* okButton = nullptr;

    /// Characters per line of a section's text: short enough that a line stays inside its row's
    /// width (about 10 pixels a letter at the row's size), so it is never wrapped a second time
    /// onto the line below.
    static constexpr std::size_t kLineLength = 64;

    /// Breaks text into lines of at most lineLength characters at spaces (a longer word keeps
    /// its own line).
    static std::vector<std::string> BreakLines(std::string_view text, std::size_t lineLength);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowTermsDialog(const std::string& termsAddress, const std::string& privacyAddress,
                         std::function<void()> onClosed) override;
    void ShowConsentDialog(const ConsentDialogContent& content, std::function<void()> onClosed) override;

    /// The accept button: the terms are accepted and the card closes.
    void AcceptTerms();
    /// Flips the switch of toggle row i.
    void Flip(std::size_t i);
    /// The OK button (and the back key): every toggle's position is saved as the answer.
    void ConfirmConsent();
    /// The consent card's back key: closes it and leaves every answer as it was.
    void CloseConsentUnanswered();
    bool TermsShown() const;
    bool ConsentShown() const;

private:
    void ShowSwitch(std::size_t i);

    std::string termsAddress_;
    std::string privacyAddress_;
    std::function<void()> termsClosed_;
    std::function<void()> consentClosed_;
    std::vector<std::string> identifiers_;
    std::vector<bool> switchOn_;
    std::function<void()> buttonAction_;
};

}  // namespace vortex
