// UTF-8 one code point at a time: the text field edits by characters, the leaderboard folds the
// case of names, and both must treat broken bytes the same way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vortex {

/// Reads one code point from s at i and advances i past it. A broken sequence (a stray
/// continuation byte, an overlong form, a surrogate, a value past U+10FFFF, a cut-off end) gives
/// false and advances i by one byte only.
bool DecodeUtf8(std::string_view s, std::size_t& i, char32_t& out);

/// Appends the code point's UTF-8 bytes.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace vortex
