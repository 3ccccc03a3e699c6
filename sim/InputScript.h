// A script of timed inputs for a headless run: touches at screen positions, the back key, and
// events emitted as if a button had been pressed.
#pragma once

#include "platform/math/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

namespace vortex::sim {

struct ScriptInput {
    enum class Kind { Touch, Back, Emit };
    double at = 0.0;     // real seconds since the scene started
    Kind kind = Kind::Touch;
    Vector2 position;    // reference-screen pixels, origin bottom-left (touch)
    std::string event;   // event name (emit)
    int line = 0;
};

struct ScriptParseResult {
    std::vector<ScriptInput> inputs;  // in time order (lines with equal times keep their order)
    std::string error;                // empty on success
};

/// Parses a script text; sourceName names it in errors ("script.txt:3: ...").
ScriptParseResult ParseInputScript(std::string_view text, std::string_view sourceName);

/// Reads and parses a script file: a regular file of at most 4 MB.
ScriptParseResult LoadInputScript(const std::string& path);

}  // namespace vortex::sim
