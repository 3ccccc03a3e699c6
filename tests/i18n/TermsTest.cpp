// The shipped translations against the game: every language loads complete from data/i18n, the
// terms every screen relies on are on the list, and every term the code names (found by scanning
// src/ for the forms written at the top of Localisation.h) is on the list too, so a misspelt or
// forgotten term fails here instead of showing its raw name to a player.
#include "platform/core/Log.h"
#include "platform/i18n/Localisation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace vortex {
namespace {

struct FoundTerm {
    std::string term;
    std::size_t line;
};

// The source with comments blanked out (line breaks kept, so positions still give line numbers);
// string and character literals are kept as they are, so "//" inside one is no comment.
std::string WithoutComments(const std::string& source) {
    std::string out = source;
    std::size_t i = 0;
    auto blank = [&out](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < out.size(); ++k) {
            if (out[k] != '\n') out[k] = ' ';
        }
    };
    while (i < source.size()) {
        const char c = source[i];
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            const std::size_t end = std::min(source.find('\n', i), source.size());
            blank(i, end);
            i = end;
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            const std::size_t close = source.find("*/", i + 2);
            const std::size_t end = close == std::string::npos ? source.size() : close + 2;
            blank(i, end);
            i = end;
        } else if (c == 'R' && i + 1 < source.size() && source[i + 1] == '"') {
            const std::size_t open = source.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string closing = ")" + source.substr(i + 2, open - i - 2) + "\"";
            const std::size_t close = source.find(closing, open);
            i = close == std::string::npos ? source.size() : close + closing.size();
        } else if (c == '"' || c == '\'') {
            ++i;
            while (i < source.size() && source[i] != c) i += source[i] == '\\' ? 2 : 1;
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

std::size_t LineOf(const std::string& text, std::size_t position) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<long>(position), '\n'));
}

// Every term the source names in one of the forms Localisation.h lists: the first string literal
// given to Translate, SetTerm or LocalizedText (AddComponent<LocalizedText>("x"), LocalizedText("x"),
// LocalizedText label("x")), and every literal that initialises a name ending in Term or Terms (up
// to the statement's end). Type names ending in Term are not constants.
std::vector<FoundTerm> ScanTerms(const std::string& source) {
    static const std::regex kCall(
        R"re((?:\bTranslate|\bSetTerm|\bLocalizedText\s*(?:>|\s\w+)?)\s*[({]\s*"((?:[^"\\]|\\.)*)")re");
    static const std::regex kConstant(R"re(\b(struct|class|enum)?\s*\b\w*Terms?\b\s*(?:\[[^\]]*\])?\s*(?:=(?!=)|\{))re");
    static const std::regex kLiteral(R"re("((?:[^"\\]|\\.)*)")re");
    const std::string code = WithoutComments(source);
    std::vector<FoundTerm> found;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), kCall); it != std::sregex_iterator(); ++it) {
        found.push_back({(*it)[1].str(), LineOf(code, static_cast<std::size_t>(it->position(1)))});
    }
    for (auto it = std::sregex_iterator(code.begin(), code.end(), kConstant); it != std::sregex_iterator(); ++it) {
        if ((*it)[1].matched) continue;
        const auto start = static_cast<std::size_t>(it->position() + it->length());
        const std::size_t end = std::min(code.find(';', start), code.size());
        const std::string initialiser = code.substr(start, end - start);
        for (auto lit = std::sregex_iterator(initialiser.begin(), initialiser.end(), kLiteral);
             lit != std::sregex_iterator(); ++lit) {
            found.push_back({(*lit)[1].str(), LineOf(code, start + static_cast<std::size_t>(lit->position(1)))});
        }
    }
    return found;
}

Localisation& ShippedTexts() {
    static Log log;
    static Localisation service(log);
    static const bool loaded = [] {
        std::string error;
        const bool ok = service.LoadFrom(std::string(VORTEX_DATA_DIR) + "/i18n", &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }();
    EXPECT_TRUE(loaded);
    return service;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TermsTest, EveryShippedLanguageLoadsWithEveryListedTermEnglishFirst) {
    // A load succeeds only when each language has exactly the listed terms, none empty, with
    // English's parameters.
    const Localisation& texts = ShippedTexts();
    EXPECT_EQ(texts.AvailableLanguages(),
              (std::vector<std::string>{"English", "German", "French", "Spanish", "Serbian"}));
    EXPECT_GT(texts.Terms().size(), 60u);
}

// Every text that tells a touch player to tap or touch has its mouse words, and every mouse
// variant belongs to a listed term: a new "tap" line without them would tell a desktop player to tap.
TEST(TermsTest, EveryTapTextHasMouseWordsAndEveryMouseVariantItsTerm) {
    const Localisation& texts = ShippedTexts();
    const std::regex touchWords(R"(\b(tap|touch)\b)", std::regex::icase);
    const std::string suffix(Localisation::kMouseSuffix);
    int variants = 0;
    for (const std::string& term : texts.Terms()) {
        const bool isVariant = term.size() > suffix.size() && term.ends_with(suffix);
        if (isVariant) {
            ++variants;
            EXPECT_TRUE(texts.HasTerm(term.substr(0, term.size() - suffix.size()))) << term;
            continue;
        }
        if (std::regex_search(texts.Translate(term), touchWords)) {
            EXPECT_TRUE(texts.HasTerm(term + suffix)) << term;
        }
    }
    EXPECT_GE(variants, 10);
}

TEST(TermsTest, TheTermsTheGameNamesAreOnTheList) {
    // Terms the code reaches through other names (the booster keys of PowerUpValues), and the
    // ones every screen of the game relies on.
    const char* const named[] = {
        "BombAmountText", "HourGlassAmountText", "LighteningAmountText", "PaintAmountText", "ReverseAmountText",
        "world1", "world2", "world3", "world4", "won1", "lost1", "rewind", "previusScore", "newHighScore",
        "reachedLeaderboard", "chain1", "chain2", "chain3", "tutorialShoot", "tutorialReload", "tutorialTryBomb",
        "tutorialIce", "tutorialTryPaint", "tutorialTryHourGlass", "tutorialReverse", "tutorialLightening",
        "tutorialQuestionMark", "tutorialBlack", "tutorialEnemyProjectile", "tutorialMove", "tutorialBoss",
        "play", "settings", "leaderboard", "shop", "back", "ok", "language", "sound", "music", "chooseWorld",
        "chooseLevel", "boosterShop", "gemShop", "comingSoon", "levelLabel", "stars", "bestScore", "locked",
        "worldSoon", "paused", "resume", "restart", "mainMenu", "nextLevel", "watchVideo", "useGems", "score",
        "rateTitle", "rateMessage", "rateNow", "rateLater", "help", "helpAim", "helpSwap", "helpMatch",
        "helpBoosters"};
    const Localisation& texts = ShippedTexts();
    for (const char* term : named) EXPECT_TRUE(texts.HasTerm(term)) << term;
    // The shop's confirmation line shows the pack's size (the loader holds the other languages to
    // English's parameters).
    for (const char* booster :
         {"BombAmountText", "HourGlassAmountText", "LighteningAmountText", "PaintAmountText", "ReverseAmountText"}) {
        EXPECT_NE(texts.Translate(booster).find("{boughtBoosterAmount}"), std::string::npos) << booster;
    }
}

TEST(TermsTest, TheScanFindsEachAgreedFormAndNothingElse) {
    const std::string fixture = R"src(// Translate("inComment") is an example, not a use
void Show() {
    text->SetText(engine().localisation.Translate("won1"));
    label.AddComponent<LocalizedText>("chian1");
    LocalizedText direct("play"); auto made = LocalizedText{"stars"};
    praise.SetTerm( "paused" );
    constexpr std::string_view kSoonTerm = "comingSoon";
    constexpr std::array kWorldTerms{"world1",
                                     "world2"};
    struct PraiseTerm { std::string_view text = "notATerm"; };
    if (kSoonTerm == "notATermEither") return;
    events.Emit("LevelWon");
    Button(scene, canvas, "PreGameAdXButton", kSoonTerm);
    /* SetTerm("blockComment") */
    const char* tricky = "// no comment"; Translate("rewind");
}
)src";
    const std::vector<FoundTerm> found = ScanTerms(fixture);
    std::vector<std::string> terms;
    for (const FoundTerm& f : found) terms.push_back(f.term + "@" + std::to_string(f.line));
    std::sort(terms.begin(), terms.end());
    EXPECT_EQ(terms, (std::vector<std::string>{"chian1@4", "comingSoon@7", "paused@6", "play@5", "rewind@15", "stars@5",
                                               "won1@3", "world1@8", "world2@9"}));

    // The misspelt one is what the check against the list reports.
    std::vector<std::string> unknown;
    for (const FoundTerm& f : found) {
        if (!ShippedTexts().HasTerm(f.term)) unknown.push_back(f.term);
    }
    EXPECT_EQ(unknown, (std::vector<std::string>{"chian1"}));
}

TEST(TermsTest, EveryTermTheCodeUsesIsOnTheList) {
    const std::filesystem::path sources = std::filesystem::path(VORTEX_SOURCE_DIR) / "src";
    ASSERT_TRUE(std::filesystem::is_directory(sources)) << sources;
    const Localisation& texts = ShippedTexts();
    std::vector<std::string> seen;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        for (const FoundTerm& f : ScanTerms(ReadFile(entry.path()))) {
            seen.push_back(f.term);
            EXPECT_TRUE(texts.HasTerm(f.term))
                << std::filesystem::relative(entry.path(), VORTEX_SOURCE_DIR).string() << ":" << f.line << ": \""
                << f.term << "\" is not in data/i18n/terms.json";
        }
    }
    // Terms known to be named in the code: a scan that finds nothing would pass vacuously.
    for (const char* known : {"chain1", "chain3", "tutorialShoot", "tutorialBoss"}) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), known), seen.end()) << known;
    }
}

}  // namespace
}  // namespace vortex
