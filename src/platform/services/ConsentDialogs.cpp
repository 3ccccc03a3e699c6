/*
 * Shows the terms card and the consent card and carries the answers to the save file. While
 * enabled it is the registered prompt; a Show call fills a card and keeps the callback, and the
 * buttons wired in Awake later close the card and run it. identifiers_, switchOn_ and the used
 * toggle rows share one index, set up together in ShowConsentDialog. Flipped switches live only in
 * switchOn_ until the player confirms.
 */
#include "platform/services/ConsentDialogs.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"

namespace vortex {

namespace {

// Lines beyond the text are set to empty so that an earlier section's words do not linger; text
// beyond the last line is not shown.
void ShowLines(std::vector<UIText*>& lines, std::string_view text) {
    const std::vector<std::string> broken = ConsentDialogs::BreakLines(text, ConsentDialogs::kLineLength);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]) lines[i]->SetText(i < broken.size() ? broken[i] : std::string());
    }
}

}  // namespace

// Fills each line with as many words as fit, counting bytes. With a length of 5, "aa bb cc" gives
// "aa bb" (2 + 1 + 2 = 5 still fits) and "cc". Runs of spaces collapse to one, and a word longer
// than the limit gets a line of its own, uncut.
std::vector<std::string> ConsentDialogs::BreakLines(std::string_view text, std::size_t lineLength) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        // Steps over the space. After the last word this is one past the end, which stops the
        // loop.
        start = end + 1;
        if (word.empty()) continue;
        if (!line.empty() && line.size() + 1 + word.size() > lineLength) {
            lines.push_back(std::move(line));
            // A moved-from string has no guaranteed content, so it is emptied before reuse.
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void ConsentDialogs::Awake() {
    // The address is read at the click, not now, so this one wiring serves whatever a later
    // ShowTermsDialog stores.
    if (termsLink) termsLink->onClick = [this] { engine().storeReview.OpenAddress(termsAddress_); };
    if (privacyLink) privacyLink->onClick = [this] { engine().storeReview.OpenAddress(privacyAddress_); };
    if (acceptButton) acceptButton->onClick = [this] { AcceptTerms(); };
    for (std::size_t i = 0; i < toggleRows.size(); ++i) {
        if (toggleRows[i].button) toggleRows[i].button->onClick = [this, i] { Flip(i); };
    }
    if (buttonRow.button) buttonRow.button->onClick = [this] {
        if (buttonAction_) buttonAction_();
    };
    if (okButton) okButton->onClick = [this] { ConfirmConsent(); };
    // The terms must be answered: the back key leaves the card up. The consent card's back key
    // closes it without answering.
    if (UIPanel* panel = termsDialog ? termsDialog->GetComponent<UIPanel>() : nullptr) panel->onBack = [] {};
    if (UIPanel* panel = consentDialog ? consentDialog->GetComponent<UIPanel>() : nullptr) {
        panel->onBack = [this] { CloseConsentUnanswered(); };
    }
}

void ConsentDialogs::OnEnable() { engine().consent.SetPrompt(this); }

void ConsentDialogs::OnDisable() { engine().consent.ClearPrompt(this); }

void ConsentDialogs::ShowTermsDialog(const std::string& termsAddress, const std::string& privacyAddress,
                                     std::function<void()> onClosed) {
    termsAddress_ = termsAddress;
    privacyAddress_ = privacyAddress;
    termsClosed_ = std::move(onClosed);
    if (termsDialog) termsDialog->SetActive(true);
}

void ConsentDialogs::AcceptTerms() {
    Consent::AcceptTerms(engine().Save());
    if (termsDialog) termsDialog->SetActive(false);
    // The member is emptied before the call, so the callback can open the dialog again without its
    // new callback being lost, and a second press runs nothing.
    if (auto closed = std::exchange(termsClosed_, nullptr)) closed();
}

void ConsentDialogs::ShowConsentDialog(const ConsentDialogContent& content, std::function<void()> onClosed) {
    consentClosed_ = std::move(onClosed);
    identifiers_.clear();
    switchOn_.clear();
    buttonAction_ = nullptr;
    std::size_t toggle = 0;
    const SaveFile& save = engine().Save();
    for (const ConsentSection& section : content.sections) {
        if (section.kind == ConsentSection::Kind::Button) {
            // There is a single button row, so a second button section would overwrite the first.
            if (buttonRow.title) buttonRow.title->SetText(section.title);
            ShowLines(buttonRow.textLines, section.text);
            if (buttonRow.buttonLabel) buttonRow.buttonLabel->SetText(section.buttonLabel);
            if (buttonRow.row) buttonRow.row->SetActive(true);
            buttonAction_ = section.onButton;
            continue;
        }
        // A section without a row gets no identifier either, so confirming leaves its saved answer
        // untouched.
        if (toggle >= toggleRows.size()) {
            engine().log.Write(LogSeverity::Warning, "consent dialog", "no room for the section " + section.identifier);
            continue;
        }
        const ConsentState state = Consent::State(save, section.identifier);
        identifiers_.push_back(section.identifier);
        // A saved answer wins; the section's own default counts only while the player is
        // undecided. Pushed before ShowSwitch, which reads this entry.
        switchOn_.push_back(state == ConsentState::Undecided ? section.initiallyOn : state == ConsentState::Yes);
        SectionRow& row = toggleRows[toggle];
        if (row.title) row.title->SetText(section.title);
        ShowLines(row.textLines, section.text);
        if (row.row) row.row->SetActive(true);
        ShowSwitch(toggle);
        ++toggle;
    }
    // Hides rows left from a longer dialog: with two toggles and three rows, only the last one
    // goes.
    for (std::size_t i = toggle; i < toggleRows.size(); ++i) {
        if (toggleRows[i].row) toggleRows[i].row->SetActive(false);
    }
    if (policiesText) {
        std::string lines = "Privacy policies:";
        for (const std::string& address : content.privacyPolicyAddresses) lines += "  " + address;
        policiesText->SetText(lines);
    }
    if (consentDialog) consentDialog->SetActive(true);
}

void ConsentDialogs::Flip(std::size_t i) {
    // There can be more rows than switches, so a press on a row without a section does nothing.
    if (i >= switchOn_.size()) return;
    switchOn_[i] = !switchOn_[i];
    ShowSwitch(i);
}

void ConsentDialogs::ShowSwitch(std::size_t i) {
    // Guards the rows only; callers must pass an index that switchOn_ already has.
    if (i >= toggleRows.size()) return;
    SectionRow& row = toggleRows[i];
    if (row.buttonLabel) row.buttonLabel->SetText(switchOn_[i] ? "On" : "Off");
    if (row.button) row.button->look = switchOn_[i] ? ButtonLook::Primary : ButtonLook::Plain;
}

void ConsentDialogs::ConfirmConsent() {
    SaveFile& save = engine().Save();
    // Saves every switch shown, touched or not, so one left at its default becomes a definite Yes
    // or No.
    for (std::size_t i = 0; i < identifiers_.size(); ++i) {
        Consent::SetState(save, identifiers_[i], switchOn_[i] ? ConsentState::Yes : ConsentState::No);
    }
    // This is the closing step shared with the back key. It comes after the saving, so the
    // callback already sees the new answers.
    CloseConsentUnanswered();
}

void ConsentDialogs::CloseConsentUnanswered() {
    if (consentDialog) consentDialog->SetActive(false);
    if (auto closed = std::exchange(consentClosed_, nullptr)) closed();
}

// Asks the card itself, so no separate flag has to be kept in step; without a card the answer is
// false.
bool ConsentDialogs::TermsShown() const { return termsDialog && termsDialog->ActiveInHierarchy(); }

bool ConsentDialogs::ConsentShown() const { return consentDialog && consentDialog->ActiveInHierarchy(); }

}  // namespace vortex
