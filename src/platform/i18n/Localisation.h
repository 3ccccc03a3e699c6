// The localisation service: the texts the player sees, by term, in every language the game ships
// (data/i18n/), which language is shown, parameters filled into texts ("{boughtBoosterAmount}") by
// registered providers, and retranslating every shown text at once when the language changes.
//
// How code names a term (a test scans src/ for these forms and checks each term is on the list in
// data/i18n/terms.json, so write a term in one of them and nowhere else):
//   - a string literal as the first argument of Translate("won1"), SetTerm("paused"),
//     AddComponent<LocalizedText>("play") or LocalizedText("play");
//   - a named constant whose name ends in Term (one term) or Terms (several):
//       constexpr std::string_view kComingSoonTerm = "comingSoon";
//       constexpr std::array kPraiseTerms{"chain1", "chain2", "chain3"};
//     A helper that takes a term (a label maker, a button maker) is called with such a constant,
//     never with a bare literal, which the scan cannot tell from an object or event name.
// Terms are camelCase words; a new one goes into terms.json and every language file together.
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
    /// The language shown until the player picks another; every other language falls back to it.
    static constexpr std::string_view kDefaultLanguage = "English";
    /// The checked term list and the order of the languages, in the data folder.
    static constexpr std::string_view kTermListFile = "terms.json";

    /// Starts with the default language as the only one known, and no texts.
    explicit Localisation(Log& log);

    /// Reads the term list (terms.json: the languages in order, English first, and the terms with
    /// a note on where each shows) and one file per language (<Language>.json: term -> text) from a
    /// folder (data/i18n). Everything is checked: JSON and UTF-8, every language has exactly the
    /// listed terms, no empty text, the same "{parameters}" as English. A bad file gives an error
    /// naming the file and the term ("data/i18n/German.json: term \"won1\" is missing"), logged
    /// when no error string is given, and leaves the service as it was. On success the languages
    /// are the data's, the current one stays if it is among them, and every shown text is
    /// translated again.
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
    /// per missing term once texts are loaded; before that the failed load has said it all).
    std::string Translate(std::string_view term) const;

    /// How the player points. Where a mouse is in use, a term with a mouse variant (the term
    /// followed by kMouseSuffix on the list: "helpSwapClick" for "helpSwap") shows that variant,
    /// so the texts say "click" where touch says "tap".
    enum class Pointer { Touch, Mouse };
    static constexpr std::string_view kMouseSuffix = "Click";
    /// Changes the pointing words; every shown text is translated again when they change.
    void SetPointer(Pointer pointer);
    Pointer CurrentPointer() const { return pointer_; }
    /// True when the term is on the checked term list.
    bool HasTerm(std::string_view term) const;
    /// The checked term list, in file order.
    const std::vector<std::string>& Terms() const { return terms_; }

    /// Fills "{name}" parameters (name: letters, digits, '_') from the providers, asked in the order
    /// they were added (the first that knows the name wins); unknown names stay as written. Values
    /// are inserted as they are, never searched for parameters again.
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

    Pointer pointer_ = Pointer::Touch;

    std::string TranslateAsIs(std::string_view term) const;
    /// The text of a term in a language, or null.
    const std::string* FindText(std::string_view language, std::string_view term) const;
    /// Writes the line once per key for the life of the loaded texts.
    void ReportMissingOnce(std::string key, std::string_view line) const;
};

}  // namespace vortex
