#include "scoring/ScorePopPlacement.h"

#include <cmath>

namespace vortex {

namespace {

// DejaVu Sans digits are 0.64 em wide; the box adds about a space around the letters, so that two
// texts side by side never read as one number.
constexpr float kDigitWidthEm = 0.64f;
constexpr float kPaddingEm = 0.35f;

bool IsFree(const ScorePopBox& box, std::span<const ScorePopBox> taken) {
    for (const ScorePopBox& other : taken) {
        if (box.Overlaps(other)) return false;
    }
    return true;
}

}  // namespace

bool ScorePopBox::Overlaps(const ScorePopBox& other) const {
    return std::fabs(centre.x - other.centre.x) < halfWidth + other.halfWidth &&
           std::fabs(centre.y - other.centre.y) < halfHeight + other.halfHeight;
}

ScorePopBox ScorePopBoxFor(Vector2 centre, int characters, float fontSize) {
    const float padding = kPaddingEm * fontSize;
    return {centre, 0.5f * (static_cast<float>(characters) * kDigitWidthEm * fontSize + padding),
            0.5f * (fontSize + padding)};
}

Vector2 FreeScorePopSpot(ScorePopBox wanted, std::span<const ScorePopBox> taken, float screenHeight) {
    const float step = 2.0f * wanted.halfHeight;
    // Each box on the screen blocks at most two neighbouring lines, so this many lines in one
    // direction always hold a free one.
    const int lines = 2 * static_cast<int>(taken.size()) + 1;
    ScorePopBox box = wanted;
    for (int k = 0; k <= lines; ++k) {
        box.centre.y = wanted.centre.y + step * static_cast<float>(k);
        if (k > 0 && box.centre.y + box.halfHeight > screenHeight) break;
        if (IsFree(box, taken)) return box.centre;
    }
    for (int k = 1; k <= lines; ++k) {
        box.centre.y = wanted.centre.y - step * static_cast<float>(k);
        if (IsFree(box, taken)) return box.centre;
    }
    return wanted.centre;
}

}  // namespace vortex
