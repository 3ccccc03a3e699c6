// The localisation service: which languages the game's texts exist in and which one is shown. The
// settings pick the language by name and the choice is kept for the next start. (Translation by
// term, parameters and retranslation build on this.)
#pragma once

#include "platform/core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace vortex {

class Localisation {
public:
    /// The language shown until the player picks another.
    static constexpr std::string_view kDefaultLanguage = "English";

    /// Starts with the default language as the only one known.
    explicit Localisation(Log& log);

    /// The language texts are shown in.
    const std::string& CurrentLanguage() const { return current_; }

    /// Makes language the one texts are shown in. A language the service does not know leaves the
    /// current one, with one log line; returns whether the language is now current.
    bool SetCurrentLanguage(std::string_view language);

    /// The languages known, in the order the translations list them; the first is the default.
    const std::vector<std::string>& AvailableLanguages() const { return languages_; }

    /// True when language is among AvailableLanguages (names are case-sensitive).
    bool HasLanguage(std::string_view language) const;

    /// Replaces the languages known (the translation data brings them). When the current language is
    /// not among them, the first becomes current. An empty list is refused with one log line.
    void SetAvailableLanguages(std::vector<std::string> languages);

private:
    Log* log_;
    std::vector<std::string> languages_;
    std::string current_;
};

}  // namespace vortex
