// Where a new floating score text goes so that it never covers one still on the screen: the texts of
// a chain reaction come from balls side by side, and drawn where they popped they would run into
// one unreadable string. All texts drift alike, so texts apart when placed stay apart.
#pragma once

#include "platform/math/Vector2.h"

#include <span>

namespace vortex {

/// The screen box a floating score text covers, centred on its position (reference pixels).
struct ScorePopBox {
    Vector2 centre;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;

    bool Overlaps(const ScorePopBox& other) const;
};

/// The box a line of digits of that size covers: a little wider and taller than the letters.
ScorePopBox ScorePopBoxFor(Vector2 centre, int characters, float fontSize);

/// The nearest free place for the box: where it is, or moved up (then down, near the top of the
/// screen) a line at a time until it covers none of the others.
Vector2 FreeScorePopSpot(ScorePopBox wanted, std::span<const ScorePopBox> taken, float screenHeight);

}  // namespace vortex
