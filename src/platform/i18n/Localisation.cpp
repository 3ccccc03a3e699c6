#include "platform/i18n/Localisation.h"

#include <algorithm>

namespace vortex {

Localisation::Localisation(Log& log)
    : log_(&log), languages_{std::string(kDefaultLanguage)}, current_(kDefaultLanguage) {}

bool Localisation::SetCurrentLanguage(std::string_view language) {
    if (!HasLanguage(language)) {
        log_->Write("localisation: no texts in language \"" + std::string(language) + "\"; keeping " + current_);
        return false;
    }
    current_ = std::string(language);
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

}  // namespace vortex
