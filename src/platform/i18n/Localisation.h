// The localisation service: the texts the player sees, by term, in every language the game ships
// (data/i18n/), which language is shown, parameters filled into texts ("{boughtBoosterAmount}") by
// registered providers, and retranslating every shown text at once when the language changes.
#pragma once

#include "platform/core/Log.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vortex {

class LocalizedText;

/// Supplies the value of a named text parameter; nothing when it does not know the name.
class ParameterProvider {
public:
    virtual ~ParameterProvider() = default;
    virtual std::optional<std::string> GetParameterValue(std::string_view name) const = 0;
};

class Localisation {
public:
    /// The language shown until the player picks another.
    static constexpr std::string_view kDefaultLanguage = "English";

    /// Starts with the default language as the only one known, and no texts.
    explicit Localisation(Log& log);

    /// Reads the term list and every language's texts from a folder (data/i18n). A bad file gives
    /// a clear error naming the file and the term, and leaves the service as it was.
    bool LoadFrom(const std::string& folder, std::string* error = nullptr);
    bool Loaded() const { return !texts_.empty(); }

    /// The language texts are shown in.
    const std::string& CurrentLanguage() const { return current_; }

    /// Makes language the one texts are shown in and retranslates every shown text. A language the
    /// service does not know leaves the current one, with one log line; returns whether the
    /// language is now current.
    bool SetCurrentLanguage(std::string_view language);

    /// The languages known, in the order the translations list them; the first is the default.
    const std::vector<std::string>& AvailableLanguages() const { return languages_; }

    /// True when language is among AvailableLanguages (names are case-sensitive).
    bool HasLanguage(std::string_view language) const;

    /// Replaces the languages known. When the current language is not among them, the first becomes
    /// current. An empty list is refused with one log line.
    void SetAvailableLanguages(std::vector<std::string> languages);

    /// The term's text in the current language with its parameters filled in. A term missing in the
    /// current language falls back to the default language, then to the term itself (one log line
    /// per missing term).
    std::string Translate(std::string_view term) const;
    /// True when the term is on the checked term list.
    bool HasTerm(std::string_view term) const;
    /// The checked term list, in file order.
    const std::vector<std::string>& Terms() const { return terms_; }

    /// Fills "{name}" parameters from the providers (first provider that knows the name wins);
    /// unknown names stay as written.
    std::string ApplyParameters(std::string_view text) const;
    void AddParameterProvider(ParameterProvider& provider);
    void RemoveParameterProvider(ParameterProvider& provider);
    bool HasParameterProvider(const ParameterProvider& provider) const;

    /// Texts shown through a LocalizedText register while enabled.
    void Register(LocalizedText& text);
    void Unregister(LocalizedText& text);
    /// Translates every registered text again (language or parameter changed).
    void LocalizeAll();

private:
    Log* log_;
    std::vector<std::string> languages_;
    std::string current_;
    std::vector<std::string> terms_;
    // language -> term -> text
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> texts_;
    std::vector<ParameterProvider*> providers_;
    std::vector<LocalizedText*> shown_;
    mutable std::vector<std::string> reportedMissing_;
};

}  // namespace vortex
