/*
 * Turns distance functions written in picture units into pixels. Fill and FillWithin convert each
 * position to units before asking the shape or the paint; Glyph and PaintFrame stack such fills,
 * so the order of their calls decides what lies on top. MaskRounded instead trims pixels already
 * there and so belongs after the painting. Nothing is kept between calls.
 */
#include "InterfaceShapes.h"

namespace vortex::app::art {

void Fill(ArtCanvas& c, const Shape& shape, const Paint& paint) {
    const Space sp = SpaceOf(c);
    // The distance goes back to pixels for the canvas: with 100 pixels per unit, 0.02 units is 2
    // pixels.
    c.FillSdf([&](V2 p) { return shape(ToUnit(sp, p)) * sp.s; }, [&](V2 p) { return paint(ToUnit(sp, p)); });
}
// Fill limited to a box of the picture (unit space), for small shapes on a large picture.
void FillWithin(ArtCanvas& c, V2 centre, float reach, const Shape& shape, const Paint& paint) {
    const Space sp = SpaceOf(c);
    // Rounded outwards with a margin for the soft edge: at s = 100 and cx = 100, centre 0 and
    // reach 0.25 give 74 to 127. Parts of the shape beyond reach may be cut off.
    const int x0 = static_cast<int>(std::floor(sp.cx + (centre.x - reach) * sp.s)) - 1;
    const int y0 = static_cast<int>(std::floor(sp.cy + (centre.y - reach) * sp.s)) - 1;
    const int x1 = static_cast<int>(std::ceil(sp.cx + (centre.x + reach) * sp.s)) + 2;
    const int y1 = static_cast<int>(std::ceil(sp.cy + (centre.y + reach) * sp.s)) + 2;
    c.FillSdf([&](V2 p) { return shape(ToUnit(sp, p)) * sp.s; }, [&](V2 p) { return paint(ToUnit(sp, p)); }, x0, y0, x1, y1);
}

void Glyph(ArtCanvas& c, const Shape& shape, const Paint& face) {
    // Subtracting from the distance grows the shape by 0.075 units. It must be drawn first, so the
    // face leaves just the edge showing.
    Fill(c, [&](V2 p) { return shape(p) - 0.075f; }, Solid(kInk));
    Fill(c, shape, face);
}
void Glyph(ArtCanvas& c, const Shape& shape) { Glyph(c, shape, Solid(kWhite)); }

void MaskRounded(ArtCanvas& c, float radius, float inset) {
    const Space sp = SpaceOf(c);
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float d = SdBox(u, sp.ex - inset, sp.ey - inset, radius) * sp.s;
            Color k = c.Get(x, y);
            k.a *= Clamp01(0.5f - d);
            c.Set(x, y, k);
        }
    }
}

void PaintFrame(ArtCanvas& c, const FrameStyle& f) {
    const Space sp = SpaceOf(c);
    const float r = std::min(f.radius, std::min(sp.ex, sp.ey) - 0.02f);
    const float ex = sp.ex - 0.02f, ey = sp.ey - 0.02f;
    Fill(c, [&](V2 p) { return SdBox(p, ex, ey, r); }, Vertical(f.rim, Scale(f.rim, 0.7f), sp.ey));
    // Less radius by the rim's width keeps the rim even round the corners; a rim wider than the
    // radius gives square inner corners.
    const float ir = std::max(0.0f, r - f.rimWidth);
    auto body = [&](V2 p) { return SdBox(p, ex - f.rimWidth, ey - f.rimWidth, ir); };
    Fill(c, body, Vertical(f.top, f.bottom, sp.ey));
    if (f.gloss > 0.0f) {
        // The sheen is the body shrunk by 0.03, cut off just above the middle, where its alpha has
        // sunk to 5% of gloss.
        Fill(c, [&](V2 p) { return std::max(body(p) + 0.03f, p.y + ey * 0.05f); },
             [&](V2 p) { return Color{1, 1, 1, f.gloss * (1.0f - Clamp01((p.y + ey) / ey))}; });
    }
}

float QuestionMark(V2 p) {
    const V2 c{0.0f, -0.3f};
    const V2 q = Minus(p, c);
    float hook = std::fabs(SdCircle(q, 0.34f)) - 0.12f;
    // Open at the lower left, where the hook turns into its stem.
    if (q.y > 0.0f && q.x < 0.05f) hook = std::max(hook, 0.2f);
    float d = Union(hook, SdSegment(p, {0.0f, 0.04f}, {0.0f, 0.3f}, 0.12f));
    return Union(d, SdCircle({p.x, p.y - 0.62f}, 0.13f));
}

}  // namespace vortex::app::art
