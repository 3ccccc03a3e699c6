// What a request's fields must look like before anything is stored. The client's name and score
// text are never trusted: a name is well-formed UTF-8 of bounded length without control or
// invisible formatting characters, a score is a plain finite number that fits the board's 32-bit
// points, a board is a plain non-negative 32-bit number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vortex {

class FieldRules {
public:
    /// Longest score text read, in bytes ("2147483647", "1.234568e+07" and the like fit easily).
    static constexpr std::size_t kMaxScoreText = 32;
    /// Longest name any setting allows, in characters; an old name in a rename is held to this
    /// only, so lowering the setting never locks a player out of renaming.
    static constexpr int kMaxOldNameLength = 256;
    /// Highest points a board holds: the largest 32-bit signed number, as the game reads them.
    static constexpr std::int64_t kMaxPoints = 2147483647;

    /// Empty when name is a valid player name of at most maxCharacters code points, otherwise
    /// the reason in a few words ("too long", "holds a control character").
    static std::string CheckName(std::string_view name, int maxCharacters);

    /// The points of a score text: decimal digits with an optional fraction and exponent, no
    /// sign, no spaces, no "nan" or "inf"; rounded to the nearest whole number; nullopt when the
    /// text is not such a number or the result is above kMaxPoints.
    static std::optional<std::int32_t> ParseScore(std::string_view text);

    /// The board number of a text of 1 to 10 decimal digits up to 2147483647, else nullopt.
    static std::optional<std::int32_t> ParseBoardId(std::string_view text);
};

}  // namespace vortex
