#include "platform/i18n/Localisation.h"

#include "platform/i18n/LocalizedText.h"

#include <algorithm>

namespace vortex {

Localisation::Localisation(Log& log)
    : log_(&log), languages_{std::string(kDefaultLanguage)}, current_(kDefaultLanguage) {}

bool Localisation::LoadFrom(const std::string&, std::string*) { return false; }

bool Localisation::SetCurrentLanguage(std::string_view language) {
    if (!HasLanguage(language)) {
        log_->Write("localisation: no texts in language \"" + std::string(language) + "\"; keeping " + current_);
        return false;
    }
    current_ = std::string(language);
    LocalizeAll();
    return true;
}

bool Localisation::HasLanguage(std::string_view language) const {
    return std::find(languages_.begin(), languages_.end(), language) != languages_.end();
}

void Localisation::SetAvailableLanguages(std::vector<std::string> languages) {
    if (languages.empty()) {
        log_->Write("localisation: an empty list of languages was refused");
        return;
    }
    languages_ = std::move(languages);
    if (!HasLanguage(current_)) current_ = languages_.front();
}

std::string Localisation::Translate(std::string_view term) const { return ApplyParameters(term); }

bool Localisation::HasTerm(std::string_view term) const {
    return std::find(terms_.begin(), terms_.end(), term) != terms_.end();
}

std::string Localisation::ApplyParameters(std::string_view text) const { return std::string(text); }

void Localisation::AddParameterProvider(ParameterProvider& provider) {
    if (!HasParameterProvider(provider)) providers_.push_back(&provider);
}

void Localisation::RemoveParameterProvider(ParameterProvider& provider) {
    providers_.erase(std::remove(providers_.begin(), providers_.end(), &provider), providers_.end());
}

bool Localisation::HasParameterProvider(const ParameterProvider& provider) const {
    return std::find(providers_.begin(), providers_.end(), &provider) != providers_.end();
}

void Localisation::Register(LocalizedText& text) {
    if (std::find(shown_.begin(), shown_.end(), &text) == shown_.end()) shown_.push_back(&text);
}

void Localisation::Unregister(LocalizedText& text) {
    shown_.erase(std::remove(shown_.begin(), shown_.end(), &text), shown_.end());
}

void Localisation::LocalizeAll() {
    for (LocalizedText* text : shown_) text->Apply();
}

}  // namespace vortex
