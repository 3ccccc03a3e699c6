/*
 * Keeps the player's answers as values in the save file and passes dialog requests on to the
 * prompt registered at the moment. The answers need no prompt; only the two Show methods do. The
 * prompt is not owned, so it must clear itself before it is destroyed.
 */
#include "platform/services/Consent.h"

#include "platform/core/Log.h"
#include "platform/save/SaveFile.h"

namespace vortex {
namespace {

// "Ads" is kept as "consentAds". A section must not be called "TermsAccepted", as that would share
// the key of the terms flag.
std::string StateKey(std::string_view identifier) {
    return std::string(Consent::kStateKeyPrefix) + std::string(identifier);
}

}  // namespace

bool Consent::TermsAccepted(const SaveFile& save) { return save.LoadBool(kTermsAcceptedKey, false); }

void Consent::AcceptTerms(SaveFile& save) { save.SaveBool(kTermsAcceptedKey, true); }

ConsentState Consent::State(const SaveFile& save, std::string_view identifier) {
    // A missing answer reads as 0, and a number outside the enum, such as 7, also ends as
    // Undecided.
    const int value = save.LoadInt(StateKey(identifier), 0);
    if (value == static_cast<int>(ConsentState::Yes)) return ConsentState::Yes;
    if (value == static_cast<int>(ConsentState::No)) return ConsentState::No;
    return ConsentState::Undecided;
}

void Consent::SetState(SaveFile& save, std::string_view identifier, ConsentState state) {
    save.SaveInt(StateKey(identifier), static_cast<int>(state));
}

void Consent::ClearPrompt(const ConsentPrompt* prompt) {
    // Ignores a prompt that has already been replaced, so one that is disabled late cannot remove
    // its successor.
    if (prompt_ == prompt) prompt_ = nullptr;
}

void Consent::ShowTermsDialog(Log& log, const std::string& termsAddress, const std::string& privacyAddress,
                              std::function<void()> onClosed) {
    if (!prompt_) {
        log.Write(LogSeverity::Warning, "consent", "no terms dialog on this screen; nothing was asked");
        if (onClosed) onClosed();
        return;
    }
    prompt_->ShowTermsDialog(termsAddress, privacyAddress, std::move(onClosed));
}

void Consent::ShowConsentDialog(Log& log, const ConsentDialogContent& content, std::function<void()> onClosed) {
    if (!prompt_) {
        log.Write(LogSeverity::Warning, "consent", "no consent dialog on this screen; nothing was asked");
        if (onClosed) onClosed();
        return;
    }
    prompt_->ShowConsentDialog(content, std::move(onClosed));
}

}  // namespace vortex
