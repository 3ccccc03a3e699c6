// The level generator: a short level description (track shapes with a few parameters, colours,
// speeds, ball counts, specials, hazards, enemies, a boss) becomes a complete level file in the
// game's checked format, with the track anchors sampled from the shapes and the cannon placed
// where it has room.
#pragma once

#include "LevelJsonFormat.h"

#include <string>
#include <string_view>

namespace vortex::levels {

struct GenerateResult {
    /// The level file's JSON; null when the description could not be used.
    Json level;
    /// Empty on success; otherwise "<file>: <json path>: expected <what>, got <what>".
    std::string error;

    bool Ok() const { return error.empty(); }
};

/// Builds the level from description text; sourceName stands for the description in errors. The
/// result has passed the game's own level loader.
GenerateResult GenerateLevel(std::string_view descriptionText, std::string_view sourceName);

/// The same for a description file.
GenerateResult GenerateLevelFile(const std::string& path);

/// Names of the standard palette's colours, in order ("Blue", "Red", ...).
const char* PaletteNames();

}  // namespace vortex::levels
