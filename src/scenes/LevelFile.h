// Reading level files: JSON text in, checked LevelDefinition out. Every value is checked for type and
// range and every key must be known, so a typo in a level never passes silently; a bad file gives
// one line naming the file, the JSON path of the bad value and what was expected there. Nothing
// here throws to the caller.
#pragma once

#include "platform/path/BezierPath.h"
#include "scenes/LevelDefinition.h"

#include <optional>
#include <string>
#include <string_view>

namespace vortex {

class Log;

/// The outcome of reading a level: the level, or why there is none.
struct LevelLoadResult {
    std::optional<LevelDefinition> level;
    /// Empty on success; otherwise "<file>: <json path>: expected <what>, got <what>".
    std::string error;

    bool Ok() const { return level.has_value(); }
};

/// Highest file format this game reads.
inline constexpr int kLevelFormatVersion = 1;

/// Reads and checks the level file at path (the path is named in any error).
LevelLoadResult LoadLevelFile(const std::string& path);

/// Reads and checks level JSON text; sourceName stands for the file in errors.
LevelLoadResult LoadLevelJson(std::string_view text, std::string_view sourceName);

/// The Bezier path a track's path data describes (world units, y = 0). Data that passed the loader
/// always gives a path of positive length; log hears about anything the path had to repair.
BezierPath BuildTrackPath(const TrackPathData& path, Log* log = nullptr);

}  // namespace vortex
