// Checks of player names, score texts and board numbers. Names are compared byte for byte by the
// storage, so the rules here also keep out characters that would let two names look the same on
// the board while differing (invisible marks, direction overrides, spaces at the ends).
#include "FieldRules.h"

#include <charconv>
#include <cmath>

namespace vortex {

namespace {

// Decodes the UTF-8 sequence at text[i]; false for overlong forms, surrogates, values beyond
// U+10FFFF and cut-off sequences.
bool DecodeCodePoint(std::string_view text, std::size_t& i, char32_t& out) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    int length = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        out = b0;
        ++i;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2, out = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, out = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, out = b0 & 0x07, min = 0x10000;
    } else {
        return false;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) return false;
    for (int k = 1; k < length; ++k) {
        const unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) return false;
        out = (out << 6) | (b & 0x3F);
    }
    if (out < min || out > 0x10FFFF || (out >= 0xD800 && out <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(length);
    return true;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Characters that draw nothing or reorder text: they let a name pass for another one. Joiners
// (U+200C, U+200D) stay allowed, emoji sequences and several scripts need them.
bool IsInvisibleFormat(char32_t c) {
    return c == 0x00AD || c == 0x034F || c == 0x061C || c == 0x115F || c == 0x1160 || c == 0x180E ||
           c == 0x200B || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || c == 0xFEFF || c == 0xFFA0 ||
           (c >= 0xFFF9 && c <= 0xFFFB) || c == 0xE0001;
}

bool IsNonCharacter(char32_t c) { return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE; }

bool IsSpace(char32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

}  // namespace

std::string FieldRules::CheckName(std::string_view name, int maxCharacters) {
    if (name.empty()) return "empty";
    // Four bytes per character at most; checked first so a huge field is not walked.
    if (name.size() > static_cast<std::size_t>(maxCharacters) * 4) return "too long";
    int count = 0;
    char32_t first = 0;
    char32_t last = 0;
    for (std::size_t i = 0; i < name.size();) {
        char32_t c = 0;
        if (!DecodeCodePoint(name, i, c)) return "not valid UTF-8";
        if (IsControl(c)) return "holds a control character";
        if (IsInvisibleFormat(c)) return "holds an invisible formatting character";
        if (IsNonCharacter(c)) return "holds a non-character";
        if (count == 0) first = c;
        last = c;
        ++count;
    }
    if (count > maxCharacters) return "too long";
    if (IsSpace(first) || IsSpace(last)) return "starts or ends with a space";
    return {};
}

std::optional<std::int32_t> FieldRules::ParseScore(std::string_view text) {
    if (text.empty() || text.size() > kMaxScoreText) return std::nullopt;
    // from_chars would take "nan", "inf" and a leading '-'; only digits may open a score.
    if (text[0] < '0' || text[0] > '9') return std::nullopt;
    for (char c : text) {
        const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
        if (!allowed) return std::nullopt;
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0) {
        return std::nullopt;
    }
    const double rounded = std::nearbyint(value);
    if (rounded > static_cast<double>(kMaxPoints)) return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

std::optional<std::int32_t> FieldRules::ParseBoardId(std::string_view text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value > kMaxPoints) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace vortex
