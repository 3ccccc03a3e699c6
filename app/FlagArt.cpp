// The language flags, painted at any size and aspect.
#include "InterfacePictures.h"

#include "InterfaceShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vortex::app {

namespace {

using namespace art;

// A flag filling the picture with slightly rounded corners: its field from (u, v) in [0, 1]²,
// sampled 3 x 3 per pixel so thin crosses stay clean at small sizes, then a soft sheen.
void PaintFlag(ArtCanvas& c, const std::function<Color(float u, float v)>& field) {
    const Space sp = SpaceOf(c);
    const float ex = sp.ex - 0.05f, ey = sp.ey - 0.05f;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 centre = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // The distance to the rounded outline, in pixels, becomes coverage: 1 from half a
            // pixel inside, 0.5 on the outline, 0 from half a pixel outside.
            const float cover = Clamp01(0.5f - SdBox(centre, ex, ey, 0.1f) * sp.s);
            if (cover <= 0.0f) continue;
            Color sum{0, 0, 0, 0};
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < 3; ++i) {
                    const V2 u = ToUnit(sp, {static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / 3.0f,
                                             static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / 3.0f});
                    // Maps the flag's box to 0 to 1, with v = 0 at the top row. Samples of edge
                    // pixels can fall slightly outside that range, so a field must give a colour
                    // there too.
                    const Color k = field((u.x + ex) / (2.0f * ex), (u.y + ey) / (2.0f * ey));
                    // Nine samples count a ninth each. The field's alpha is ignored; the soft edge
                    // comes from cover alone.
                    sum = {sum.r + k.r / 9.0f, sum.g + k.g / 9.0f, sum.b + k.b / 9.0f, 1.0f};
                }
            }
            // Light from the top-left, a faint fold across the middle.
            const float v = (centre.y + ey) / (2.0f * ey);
            // The shade can reach 1.1 near the top, which is why the channels are capped at 1
            // below.
            const float shade = 1.05f - 0.2f * v + 0.05f * std::sin(centre.x * 3.0f);
            sum = {std::min(1.0f, sum.r * shade), std::min(1.0f, sum.g * shade), std::min(1.0f, sum.b * shade), 1.0f};
            c.Blend(x, y, sum, cover);
            const float edge = SdBox(centre, ex, ey, 0.1f) * sp.s;
            // Darkens a rim that starts 1.5 pixels inside the outline and deepens towards it.
            if (edge > -1.5f) c.Blend(x, y, {0, 0, 0, 0.45f}, Clamp01(edge + 1.5f) * cover);
        }
    }
}

Color Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

Color UnionJack(float u, float v, float aspect) {
    const Color blue = Rgb(0.0f, 0.14f, 0.49f), red = Rgb(0.78f, 0.06f, 0.18f), white = Rgb(1, 1, 1);
    // Both coordinates are in flag heights, so bands keep the same thickness across and down at
    // any aspect.
    const float x = (u - 0.5f) * aspect, y = v - 0.5f;
    const float norm = std::sqrt(1.0f + aspect * aspect);
    // The distance to the nearer of the two corner-to-corner lines. On a 2:1 flag the corner is
    // (1, 0.5), and 1 - 2 * 0.5 = 0 puts it on the line.
    const float diagonal = std::min(std::fabs(x - aspect * y), std::fabs(x + aspect * y)) / norm;
    Color k = blue;
    // Painted back to front, each test overwriting the last: the order puts the upright cross over
    // the diagonals and each red band inside its white one.
    if (diagonal < 0.1f) k = white;
    if (diagonal < 0.035f) k = red;
    if (std::fabs(x) < 1.0f / 6.0f || std::fabs(y) < 1.0f / 6.0f) k = white;
    if (std::fabs(x) < 0.1f || std::fabs(y) < 0.1f) k = red;
    return k;
}

}  // namespace

// Names must match exactly; for an unknown one it returns false and leaves the canvas untouched.
bool PaintFlagNamed(std::string_view name, ArtCanvas& c) {
    // The floor of 1 keeps a canvas of no height from dividing by zero.
    const float aspect = static_cast<float>(c.Width()) / static_cast<float>(std::max(1, c.Height()));
    if (name == "FlagEnglish") {
        PaintFlag(c, [aspect](float u, float v) { return UnionJack(u, v, aspect); });
    } else if (name == "FlagGerman") {
        PaintFlag(c, [](float, float v) {
            return v < 1.0f / 3.0f ? Rgb(0.06f, 0.06f, 0.06f) : v < 2.0f / 3.0f ? Rgb(0.87f, 0.0f, 0.0f) : Rgb(1.0f, 0.81f, 0.0f);
        });
    } else if (name == "FlagFrench") {
        PaintFlag(c, [](float u, float) {
            return u < 1.0f / 3.0f ? Rgb(0.0f, 0.14f, 0.58f) : u < 2.0f / 3.0f ? Rgb(1, 1, 1) : Rgb(0.94f, 0.25f, 0.21f);
        });
    } else if (name == "FlagSpanish") {
        PaintFlag(c, [](float, float v) {
            return (v < 0.25f || v >= 0.75f) ? Rgb(0.67f, 0.08f, 0.11f) : Rgb(0.99f, 0.77f, 0.0f);
        });
    } else if (name == "FlagSerbian") {
        PaintFlag(c, [](float, float v) {
            return v < 1.0f / 3.0f ? Rgb(0.78f, 0.21f, 0.24f) : v < 2.0f / 3.0f ? Rgb(0.05f, 0.25f, 0.47f) : Rgb(1, 1, 1);
        });
    } else {
        return false;
    }
    return true;
}

}  // namespace vortex::app

