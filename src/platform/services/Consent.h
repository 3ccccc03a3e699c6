// The player's consent: whether they accepted the terms, and a Yes, No or undecided answer per
// section of the consent dialog, all kept in the save file. The dialogs themselves are whatever the
// platform shows (the desktop build: ConsentDialogs in the main menu); the game asks for them
// here and hears when they close.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vortex {

class Log;
class SaveFile;

enum class ConsentState { Undecided = 0, Yes = 1, No = 2 };

struct ConsentSection {
    enum class Kind { Toggle, Button };
    Kind kind = Kind::Toggle;
    /// Toggles only: the answer's name ("Ads", "Leaderboards").
    std::string identifier;
    std::string title;
    std::string text;
    /// Buttons only: the button's label and what it does.
    std::string buttonLabel;
    std::function<void()> onButton;
    /// Toggles only: the switch's position before the player ever answered.
    bool initiallyOn = true;
};

struct ConsentDialogContent {
    std::vector<ConsentSection> sections;
    std::vector<std::string> privacyPolicyAddresses;
};

/// Whatever shows the two dialogs on this platform.
class ConsentPrompt {
public:
    virtual ~ConsentPrompt() = default;
    virtual void ShowTermsDialog(const std::string& termsAddress, const std::string& privacyAddress,
                                 std::function<void()> onClosed) = 0;
    virtual void ShowConsentDialog(const ConsentDialogContent& content, std::function<void()> onClosed) = 0;
};

class Consent {
public:
    static constexpr std::string_view kTermsAcceptedKey = "consentTermsAccepted";
    /// The answer of a section is kept under this prefix followed by its identifier.
    static constexpr std::string_view kStateKeyPrefix = "consent";

    static bool TermsAccepted(const SaveFile& save);
    static void AcceptTerms(SaveFile& save);
    static ConsentState State(const SaveFile& save, std::string_view identifier);
    static void SetState(SaveFile& save, std::string_view identifier, ConsentState state);

    /// The prompt that shows the dialogs from now on; null for none.
    void SetPrompt(ConsentPrompt* prompt) { prompt_ = prompt; }
    void ClearPrompt(const ConsentPrompt* prompt);
    bool HasPrompt() const { return prompt_ != nullptr; }

    /// Shows the dialogs through the prompt. Without one they cannot be answered: one log line,
    /// and onClosed runs at once with every answer as it was.
    void ShowTermsDialog(Log& log, const std::string& termsAddress, const std::string& privacyAddress,
                         std::function<void()> onClosed);
    void ShowConsentDialog(Log& log, const ConsentDialogContent& content, std::function<void()> onClosed);

private:
    ConsentPrompt* prompt_ = nullptr;
};

}  // namespace vortex
