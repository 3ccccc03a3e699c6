// Names, score texts and board numbers a request may carry, and the ones it may not.
#include "FieldRules.h"

#include <gtest/gtest.h>

namespace vortex {
namespace {

// Pins down, as tables of input and expected outcome, what FieldRules accepts as a name, a score
// and a board number. CheckName gives an empty result for a good name, so its loop compares
// emptiness with the expected flag; the two parsers give a number, or nullopt for a refusal. The
// loops use EXPECT, so one wrong row does not hide the rows after it.
struct NameCase {
    const char* what;
    // A std::string, because a name may hold a NUL byte; that row gives its length, 5, explicitly.
    std::string name;
    bool valid;
};

// The limit counts characters and not bytes: 32 emoji of four bytes each, 128 bytes, pass while 33
// letters fail. The joiner U+200D is allowed, but the equally invisible U+200B is not. Of the
// malformed rows, C0 AF is "/" spelled in two bytes, ED A0 80 would be U+D800 and F4 90 80 80
// would be U+110000.
TEST(FieldRules, NamesTable) {
    const NameCase cases[] = {
        {"the game's generated name", "User4815", true},
        {"inner spaces", "Big Bob", true},
        {"Latin with marks", "Žofia Ćosić", true},
        {"Cyrillic", "Игрок", true},
        {"CJK", "玩家一号", true},
        {"emoji with a joiner", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x9A\x80", true},
        {"SQL text is just a name", "x'); DROP TABLE board_scores;--", true},
        {"exactly 32 characters", std::string(32, 'a'), true},
        {"32 four-byte characters", [] { std::string s; for (int i = 0; i < 32; ++i) s += "\xF0\x9F\x98\x80"; return s; }(), true},
        {"empty", "", false},
        {"33 characters", std::string(33, 'a'), false},
        {"only spaces", "   ", false},
        {"leading space", " Bob", false},
        {"trailing space", "Bob ", false},
        {"trailing no-break space", "Bob\xC2\xA0", false},
        {"newline", "Bob\nAlice", false},
        {"NUL byte", std::string("Bob\0x", 5), false},
        {"DEL", "Bob\x7F", false},
        {"C1 control", "Bob\xC2\x85", false},
        {"right-to-left override", "Bob\xE2\x80\xAE", false},
        {"zero-width space", "B\xE2\x80\x8Bob", false},
        {"byte-order mark", "\xEF\xBB\xBF" "Bob", false},
        {"lone continuation byte", "Bob\x80", false},
        {"cut-off sequence", "Bob\xE2\x82", false},
        {"overlong slash", "\xC0\xAF", false},
        {"encoded surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"non-character", "\xEF\xBF\xBF", false},
    };
    for (const NameCase& c : cases) {
        // Prints the label and not the name, which may hold control characters or broken UTF-8.
        EXPECT_EQ(FieldRules::CheckName(c.name, 32).empty(), c.valid) << c.what;
    }
}

// The upper bound is the largest 32-bit integer: 2147483647 passes, one more does not, and
// 2.147484e+09 is 2147484000, also too large. "-0" and "+5" show that a sign is refused even where
// the value would fit. The last row would be 1 and fails for its length alone.
TEST(FieldRules, ScoreTextsTable) {
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"0", 0},
        {"12345", 12345},
        {"1234567", 1234567},
        {"1.234568e+07", 12345680},  // a float of eight digits as the game prints it
        {"1e+07", 10000000},
        {"2147483647", 2147483647},
        {"12.5", 12},  // halves round to even
        {"13.5", 14},
        {"2147483648", std::nullopt},
        {"2.147484e+09", std::nullopt},
        {"1e400", std::nullopt},
        {"-1", std::nullopt},
        {"-0", std::nullopt},
        {"+5", std::nullopt},
        {"nan", std::nullopt},
        {"NaN", std::nullopt},
        {"inf", std::nullopt},
        {"infinity", std::nullopt},
        {"0x10", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"12abc", std::nullopt},
        {"", std::nullopt},
        {"1e", std::nullopt},
        {"00000000000000000000000000000000001", std::nullopt},  // over the text bound
    };
    // An optional holding 0 differs from nullopt, so a score of 0 is not mistaken for a refusal.
    for (const auto& [text, expected] : cases) EXPECT_EQ(FieldRules::ParseScore(text), expected) << text;
}

// Stricter than scores: "1.0" and "1e3" are refused although they stand for whole numbers, and
// 99999999999 does not fit in 32 bits.
TEST(FieldRules, BoardNumbersTable) {
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"0", 0}, {"1", 1}, {"2147483647", 2147483647}, {"2147483648", std::nullopt}, {"-1", std::nullopt},
        {"", std::nullopt}, {"1.0", std::nullopt}, {"1e3", std::nullopt}, {" 1", std::nullopt},
        {"99999999999", std::nullopt}, {"1; DROP TABLE board_scores", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(FieldRules::ParseBoardId(text), expected) << text;
}

}  // namespace
}  // namespace vortex
