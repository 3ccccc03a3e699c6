/*
 * Loads a term list and one JSON file per language, checks them against each other, and turns
 * terms into the text to show. A load gathers its problems and replaces the tables when there are
 * none, so a failed load leaves the previous texts in use. Translation tries the current language,
 * then the default one, then shows the term itself, and fills {name} parameters from the
 * registered providers. A successful load, a language switch and a change of pointer re-apply the
 * registered texts. Texts and providers are held by address, so they must be unregistered before
 * they are destroyed.
 */
#include "platform/i18n/Localisation.h"

#include "platform/i18n/LocalizedText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace vortex {

namespace {

using Json = nlohmann::ordered_json;
using TextTable = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

// A load's findings: every problem, so a translator sees what to fix in one go; only the first few
// reach the error line.
class Problems {
public:
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    bool Any() const { return !lines_.empty(); }

    // Joins the first four findings and counts the rest: six findings give four lines followed by
    // "; and 2 more".
    std::string Summary() const {
        constexpr std::size_t kShown = 4;
        std::string summary;
        for (std::size_t i = 0; i < lines_.size() && i < kShown; ++i) {
            if (i > 0) summary += "; ";
            summary += lines_[i];
        }
        if (lines_.size() > kShown) summary += "; and " + std::to_string(lines_.size() - kShown) + " more";
        return summary;
    }

private:
    std::vector<std::string> lines_;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The cast matters: bytes of non-ASCII text can be negative as char, which isalnum does not
// accept.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Empty text is refused explicitly, since all_of is true for an empty range; this is what makes
// "{}" no parameter.
bool IsWord(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsWordChar);
}

bool IsLanguageName(std::string_view name) {
    // The name is also a file name and a picture name ("Flag" + name): letters only.
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// True for an empty text as well, so callers need no separate test for it.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Names a JSON type in words a translator can follow, for the "expected ..., got ..." messages.
std::string KindOf(const Json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "true/false";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a text";
    if (value.is_array()) return "a list";
    return "an object";
}

// Byte offset of the first byte that does not belong to a well-formed UTF-8 sequence (overlong
// forms, surrogates and code points above U+10FFFF included), or npos.
std::size_t FindInvalidUtf8(std::string_view text) {
    // Each pass consumes one whole sequence, so i stands on its first byte and is the offset to
    // return when the sequence is malformed.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        // The smallest code point that needs this many bytes; a lower result means an overlong
        // form.
        unsigned min = 0;
        unsigned codePoint = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // The free bits of the first byte start the code point and each following byte adds
            // six. For C3 A9 that is 3, then 3 * 64 + 0x29 = 0xE9, which is above the minimum of
            // 0x80.
            length = 2, min = 0x80, codePoint = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, min = 0x800, codePoint = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, min = 0x10000, codePoint = c & 0x07u;
        } else {
            // A continuation byte with no first byte before it, or a byte of F8 and above, which
            // starts no sequence.
            return i;
        }
        // The text ends in the middle of a sequence; checked before the loop reads those bytes.
        if (i + length > text.size()) return i;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // C0 AF, for example, decodes to 0x2F, below the two-byte minimum of 0x80, and is refused.
        if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return i;
        i += length;
    }
    return std::string_view::npos;
}

// "line 3, column 7" of a byte offset (columns count bytes, from 1).
std::string LineAndColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') ++line, lineStart = i + 1;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// The parser's own words, without its exception tag and position (we give the position ourselves).
std::string ParserReason(const char* what) {
    std::string reason = what;
    // Removes the leading "[json.exception...] " tag when there is one; a message of another shape
    // is left as it is.
    if (const std::size_t tagEnd = reason.find("] "); reason.rfind("[json.exception.", 0) == 0 && tagEnd != std::string::npos) {
        reason.erase(0, tagEnd + 2);
    }
    // Drops the position up to the first ": ", leaving the explanation that follows it.
    if (reason.rfind("parse error at ", 0) == 0) {
        if (const std::size_t colon = reason.find(": "); colon != std::string::npos) reason.erase(0, colon + 2);
    }
    // The message can quote bytes from the file; replacing control and non-ASCII ones keeps the
    // report on one printable line.
    for (char& c : reason) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f) c = '?';
    }
    return reason;
}

// Reads and parses one file; keys given twice in one object are refused (the parser would keep
// the last silently, hiding a duplicated term).
std::optional<Json> ReadJsonFile(const std::filesystem::path& path, Problems& problems) {
    const std::string file = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.Add(file + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    // Editors on some systems start UTF-8 files with a byte order mark; it carries nothing.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    // Checked before parsing, so an encoding mistake is reported as such with its position, not as
    // a syntax error.
    if (const std::size_t bad = FindInvalidUtf8(text); bad != std::string_view::npos) {
        problems.Add(file + ": not valid UTF-8 at " + LineAndColumn(text, bad));
        return std::nullopt;
    }
    // A stack with one key set for each object still open. The same key in two different objects
    // is therefore no duplicate, while a repeat within one object is.
    std::vector<std::set<std::string>> keysPerObject;
    std::string duplicate;
    Json::parser_callback_t callback = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start: keysPerObject.emplace_back(); break;
            case Json::parse_event_t::object_end:
                if (!keysPerObject.empty()) keysPerObject.pop_back();
                break;
            case Json::parse_event_t::key:
                // insert reports false when the key was already seen in the innermost open object.
                // The first duplicate is remembered and later ones are not reported.
                if (!keysPerObject.empty() && !keysPerObject.back().insert(parsed.get<std::string>()).second &&
                    duplicate.empty()) {
                    duplicate = parsed.get<std::string>();
                }
                break;
            default: break;
        }
        // Returning true tells the parser to keep the element; false would discard it.
        return true;
    };
    try {
        Json json = Json::parse(text.begin(), text.end(), callback);
        // Looked at after the parse, because the callback can only note the duplicate; a syntax
        // error takes precedence.
        if (!duplicate.empty()) {
            problems.Add(file + ": " + Quoted(duplicate) + " is given twice");
            return std::nullopt;
        }
        return json;
    } catch (const Json::parse_error& e) {
        // The parser counts the byte it stopped at from 1.
        const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
        problems.Add(file + ": not valid JSON at " + LineAndColumn(text, at) + ": " + ParserReason(e.what()));
    } catch (const Json::exception& e) {
        problems.Add(file + ": not valid JSON: " + ParserReason(e.what()));
    }
    return std::nullopt;
}

// The "{name}" parameters of a text, sorted and without repeats; a brace that opens or closes no
// parameter is a problem (a typo like "{boughtBoosterAmount" would otherwise show on screen).
std::set<std::string> ReadParameters(std::string_view text, std::string& brokenBrace) {
    // Collects names from left to right: "Buy {amount} for {price}" gives amount and price. On a
    // broken brace it stops with the names found so far, so callers must look at brokenBrace
    // before relying on the set.
    std::set<std::string> names;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '}') {
            brokenBrace = "a \"}\" that closes no \"{\"";
            return names;
        }
        if (text[i] != '{') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('}', i + 1);
        // A missing "}" gives an empty name, which IsWord refuses, so an unclosed brace and a
        // malformed name such as "a{b" end in the same message.
        const std::string_view name = close == std::string_view::npos ? std::string_view() : text.substr(i + 1, close - i - 1);
        if (!IsWord(name)) {
            brokenBrace = "a \"{\" that starts no {parameter}";
            return names;
        }
        names.emplace(name);
        // Moves past the closing brace, which would otherwise be taken for a stray one on the next
        // pass.
        i = close + 1;
    }
    return names;
}

// Writes the names as "{a}, {b}" in sorted order, so two lists in one message are easy to compare.
std::string ListParameters(const std::set<std::string>& names) {
    if (names.empty()) return "none";
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "{" : ", {") + name + "}";
    return list;
}

// Both lists keep the order of the file and hold no repeats, as ReadTermList reports a second
// mention without adding it.
struct TermList {
    std::vector<std::string> languages;
    std::vector<std::string> terms;
};

// Returns nothing when the file or its list of terms is unusable. Other mistakes are recorded and
// skipped, so a returned list may be incomplete and the caller must also ask problems.Any().
std::optional<TermList> ReadTermList(const std::filesystem::path& path, Problems& problems) {
    const std::optional<Json> json = ReadJsonFile(path, problems);
    if (!json) return std::nullopt;
    const std::string file = path.string();
    if (!json->is_object()) {
        problems.Add(file + ": expected an object with \"languages\" and \"terms\", got " + KindOf(*json));
        return std::nullopt;
    }
    for (const auto& [key, value] : json->items()) {
        // Recorded without stopping, so that the rest of the file is checked in the same run.
        if (key != "languages" && key != "terms") problems.Add(file + ": unknown key " + Quoted(key));
    }
    TermList list;
    const auto languages = json->find("languages");
    if (languages == json->end() || !languages->is_array() || languages->empty()) {
        problems.Add(file + ": \"languages\" must be a list of language names, the default language first");
    } else {
        for (const Json& language : *languages) {
            // The type is tested first because get<std::string> throws on anything that is not a
            // string.
            if (!language.is_string() || !IsLanguageName(language.get<std::string>())) {
                problems.Add(file + ": language names are words of letters, got " + language.dump());
                continue;
            }
            const std::string name = language.get<std::string>();
            if (std::find(list.languages.begin(), list.languages.end(), name) != list.languages.end()) {
                problems.Add(file + ": language " + Quoted(name) + " is listed twice");
                continue;
            }
            list.languages.push_back(name);
        }
        // LoadFrom reads the languages in list order and compares the later ones with the default
        // language, so that one has to come first.
        if (!list.languages.empty() && list.languages.front() != Localisation::kDefaultLanguage) {
            problems.Add(file + ": the first language must be " + Quoted(Localisation::kDefaultLanguage) + ", got " +
                         Quoted(list.languages.front()));
        }
    }
    const auto terms = json->find("terms");
    if (terms == json->end() || !terms->is_array() || terms->empty()) {
        problems.Add(file + ": \"terms\" must be a list of {\"term\": name, \"note\": where it shows}");
        return std::nullopt;
    }
    std::size_t index = 0;
    for (const Json& entry : *terms) {
        const std::string at = file + ": terms[" + std::to_string(index++) + "]";
        // Two entries with both names present leave no room for a third key. The order of the
        // tests matters too: the members are read after contains has confirmed them.
        const bool shaped = entry.is_object() && entry.size() == 2 && entry.contains("term") && entry.contains("note") &&
                            entry["term"].is_string() && entry["note"].is_string();
        if (!shaped) {
            problems.Add(at + ": expected {\"term\": name, \"note\": where it shows}, got " + entry.dump());
            continue;
        }
        const std::string term = entry["term"].get<std::string>();
        if (!IsWord(term)) {
            problems.Add(at + ": a term is one word of letters and digits, got " + Quoted(term));
        } else if (std::find(list.terms.begin(), list.terms.end(), term) != list.terms.end()) {
            problems.Add(file + ": term " + Quoted(term) + " is listed twice");
        } else {
            list.terms.push_back(term);
        }
        // Stands outside the chain above, so a refused or repeated term still has its note
        // checked.
        if (IsBlank(entry["note"].get<std::string>())) problems.Add(file + ": term " + Quoted(term) + " has no note");
    }
    return list;
}

// Checks one language file against the list (and, for the others, English's parameters) and keeps
// its texts.
void ReadLanguage(const std::filesystem::path& path, const std::string& language, const TermList& list,
                  const std::map<std::string, std::string, std::less<>>* english, TextTable& texts,
                  Problems& problems) {
    // When the file cannot be read, the problem is already recorded and makes LoadFrom refuse the
    // whole load.
    const std::optional<Json> json = ReadJsonFile(path, problems);
    if (!json) return;
    const std::string file = path.string();
    if (!json->is_object()) {
        problems.Add(file + ": expected an object of term: text, got " + KindOf(*json));
        return;
    }
    // Adding a table to a std::map does not move the others, so the english pointer into this same
    // map stays valid.
    auto& table = texts[language];
    // Walks the list, not the file, which is how missing terms are found. A text that fails a
    // check is reported and left out of the table.
    for (const std::string& term : list.terms) {
        const auto found = json->find(term);
        if (found == json->end()) {
            problems.Add(file + ": term " + Quoted(term) + " is missing");
            continue;
        }
        if (!found->is_string()) {
            problems.Add(file + ": term " + Quoted(term) + ": expected a text, got " + KindOf(*found));
            continue;
        }
        const std::string text = found->get<std::string>();
        if (IsBlank(text)) {
            problems.Add(file + ": term " + Quoted(term) + " has an empty text");
            continue;
        }
        std::string brokenBrace;
        const std::set<std::string> parameters = ReadParameters(text, brokenBrace);
        if (!brokenBrace.empty()) {
            problems.Add(file + ": term " + Quoted(term) + " has " + brokenBrace);
            continue;
        }
        // Null while the default language itself is read, or when its file gave no table.
        if (english) {
            // A term whose English text was refused is not in that table. The comparison is then
            // skipped, so one mistake in English is not repeated for each language.
            if (const auto reference = english->find(term); reference != english->end()) {
                std::string ignored;
                // English texts were stored after passing the brace check, so the message from
                // this second reading can be ignored.
                const std::set<std::string> expected = ReadParameters(reference->second, ignored);
                // Sets are compared, so order and repeats are free: "{a} of {b}" matches "{b}:
                // {a}, {a}".
                if (parameters != expected) {
                    problems.Add(file + ": term " + Quoted(term) + " has parameters " + ListParameters(parameters) +
                                 " but English has " + ListParameters(expected));
                    continue;
                }
            }
        }
        table.emplace(term, text);
    }
    // The opposite direction: finds entries in the file that the list does not know, such as a
    // misspelt term.
    for (const auto& [term, value] : json->items()) {
        if (std::find(list.terms.begin(), list.terms.end(), term) == list.terms.end()) {
            problems.Add(file + ": term " + Quoted(term) + " is not on the list in " +
                         std::string(Localisation::kTermListFile));
        }
    }
}

}  // namespace

// Starts with the default language listed and no texts loaded. The log is kept by address and must
// outlive this object.
Localisation::Localisation(Log& log)
    : log_(&log), languages_{std::string(kDefaultLanguage)}, current_(kDefaultLanguage) {}

bool Localisation::LoadFrom(const std::string& folder, std::string* error) {
    Problems problems;
    const std::filesystem::path base(folder);
    const std::optional<TermList> list = ReadTermList(base / std::string(kTermListFile), problems);
    TextTable texts;
    // Language files are read when the list has no problems; otherwise one wrong term in it would
    // be reported again for each file.
    if (list && !problems.Any()) {
        // English first: the others are compared with its parameters.
        for (const std::string& language : list->languages) {
            // Looked up anew for each language: there is no such table during the first pass, and
            // it exists for the later ones.
            const auto english = texts.find(kDefaultLanguage);
            ReadLanguage(base / (language + ".json"), language, *list, english == texts.end() ? nullptr : &english->second,
                         texts, problems);
        }
    }
    if (!list || problems.Any()) {
        const std::string summary = problems.Any() ? problems.Summary() : folder + ": no translations";
        // With an error string the caller gets the summary and nothing is logged; without one the
        // summary goes to the log.
        if (error) {
            *error = summary;
        } else {
            log_->Write(LogSeverity::Warning, "localisation", summary);
        }
        return false;
    }
    // Reached when nothing was wrong, so languages, terms and texts change together. Clearing the
    // reported terms lets a gap in the new texts be logged again.
    languages_ = list->languages;
    terms_ = list->terms;
    texts_ = std::move(texts);
    reportedMissing_.clear();
    // The player's language survives a reload if the new list still has it; otherwise the first
    // one is taken.
    if (!HasLanguage(current_)) current_ = languages_.front();
    LocalizeAll();
    return true;
}

// An unknown language changes nothing and returns false. Choosing the current language again
// succeeds and re-applies the texts.
bool Localisation::SetCurrentLanguage(std::string_view language) {
    if (!HasLanguage(language)) {
        log_->Write(LogSeverity::Warning, "localisation",
                    "no texts in language \"" + std::string(language) + "\"; keeping " + current_);
        return false;
    }
    current_ = std::string(language);
    LocalizeAll();
    return true;
}

bool Localisation::HasLanguage(std::string_view language) const {
    return std::find(languages_.begin(), languages_.end(), language) != languages_.end();
}

// Replaces the list without loading texts. A listed language that has none can be selected, and
// TranslateAsIs then falls back to English for it.
void Localisation::SetAvailableLanguages(std::vector<std::string> languages) {
    if (languages.empty()) {
        log_->Write(LogSeverity::Warning, "localisation", "an empty list of languages was refused");
        return;
    }
    // The list is not empty here, which the call to front() on the next line depends on.
    languages_ = std::move(languages);
    if (!HasLanguage(current_)) current_ = languages_.front();
}

// Returns nullptr when either the language or the term is absent. The pointer refers into texts_,
// so a successful LoadFrom ends its validity.
const std::string* Localisation::FindText(std::string_view language, std::string_view term) const {
    const auto texts = texts_.find(language);
    if (texts == texts_.end()) return nullptr;
    const auto text = texts->second.find(term);
    return text == texts->second.end() ? nullptr : &text->second;
}

// Writes line the first time key is seen since the last successful load, and nothing while
// Loaded() is false. Without this, a text redrawn often would fill the log with the same warning.
void Localisation::ReportMissingOnce(std::string key, std::string_view line) const {
    if (!Loaded() || std::find(reportedMissing_.begin(), reportedMissing_.end(), key) != reportedMissing_.end()) return;
    reportedMissing_.push_back(std::move(key));
    log_->Write(LogSeverity::Warning, "localisation", line);
}

// An unchanged pointer returns early, which spares re-applying each registered text.
void Localisation::SetPointer(Pointer pointer) {
    if (pointer == pointer_) return;
    pointer_ = pointer;
    LocalizeAll();
}

// Chooses which term to look up and leaves the lookup to TranslateAsIs. An empty term gives an
// empty text with no report.
std::string Localisation::Translate(std::string_view term) const {
    if (term.empty()) return {};
    if (pointer_ == Pointer::Mouse) {
        // The mouse's words where the term has them ("Click the cannon" for "Tap the cannon").
        const std::string mouseTerm = std::string(term) + std::string(kMouseSuffix);
        // HasTerm asks the term list, not the current language's table. If that language lacks the
        // mouse wording, the default language's mouse wording is tried before the mouse term
        // itself is shown.
        if (HasTerm(mouseTerm)) return TranslateAsIs(mouseTerm);
    }
    return TranslateAsIs(term);
}

// Returns something to show in each case, ending with the term itself when no table has it. That
// last form is returned without parameter replacement.
std::string Localisation::TranslateAsIs(std::string_view term) const {
    if (const std::string* text = FindText(current_, term)) return ApplyParameters(*text);
    const std::string quoted = Quoted(term);
    if (current_ != kDefaultLanguage) {
        if (const std::string* text = FindText(kDefaultLanguage, term)) {
            // The key includes the language, so the same term is reported once for each language
            // that lacks it.
            ReportMissingOnce(current_ + "/" + std::string(term),
                              "no " + current_ + " text for term " + quoted + "; showing English");
            return ApplyParameters(*text);
        }
    }
    ReportMissingOnce(std::string(term), "no text for term " + quoted + "; showing the term");
    return std::string(term);
}

bool Localisation::HasTerm(std::string_view term) const {
    return std::find(terms_.begin(), terms_.end(), term) != terms_.end();
}

// Copies text and replaces each {name} a provider knows: if one answers "3" for n, "Buy {n} now"
// becomes "Buy 3 now". Inserted values are not searched for further parameters, so a value
// containing braces cannot cause a loop.
std::string Localisation::ApplyParameters(std::string_view text) const {
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('{', i);
        if (open == std::string_view::npos) {
            result.append(text.substr(i));
            break;
        }
        result.append(text.substr(i, open - i));
        const std::size_t close = text.find('}', open + 1);
        const std::string_view name =
            close == std::string_view::npos ? std::string_view() : text.substr(open + 1, close - open - 1);
        if (!IsWord(name)) {
            // Not a parameter ("{" alone, "{ }", "{{x}"): keep the brace and look on after it.
            result.push_back('{');
            // Continues one character on rather than after the "}", so in "{{x}" the inner {x} is
            // still found and replaced.
            i = open + 1;
            continue;
        }
        std::optional<std::string> value;
        // Providers are asked in the order they were added, and the first one with a value wins.
        for (const ParameterProvider* provider : providers_) {
            value = provider->GetParameterValue(name);
            if (value) break;
        }
        // Without a value the parameter stays visible with its braces, such as "{n}".
        result.append(value ? std::string_view(*value) : text.substr(open, close - open + 1));
        i = close + 1;
    }
    return result;
}

// Adding a provider again has no effect, so a single removal is enough. The provider is kept by
// address and must be removed before it is destroyed.
void Localisation::AddParameterProvider(ParameterProvider& provider) {
    if (!HasParameterProvider(provider)) providers_.push_back(&provider);
}

void Localisation::RemoveParameterProvider(ParameterProvider& provider) {
    // Compares addresses; a provider that was not added leaves the list unchanged.
    providers_.erase(std::remove(providers_.begin(), providers_.end(), &provider), providers_.end());
}

bool Localisation::HasParameterProvider(const ParameterProvider& provider) const {
    return std::find(providers_.begin(), providers_.end(), &provider) != providers_.end();
}

// Records the text for later changes without applying it now; registering it twice still leaves
// one entry.
void Localisation::Register(LocalizedText& text) {
    if (std::find(shown_.begin(), shown_.end(), &text) == shown_.end()) shown_.push_back(&text);
}

// Must run before the text is destroyed, since LocalizeAll calls Apply through the stored address.
void Localisation::Unregister(LocalizedText& text) {
    shown_.erase(std::remove(shown_.begin(), shown_.end(), &text), shown_.end());
}

// Applies the texts in registration order. The size is read again at each step, so one registered
// during the walk is applied in the same walk.
void Localisation::LocalizeAll() {
    // Index loop: the walk stays valid even if applying a text registers another.
    for (std::size_t i = 0; i < shown_.size(); ++i) shown_[i]->Apply();
}

}  // namespace vortex
