// The shapes and fills the menus' pictures are built from: picture space (the shorter side spans
// -1 to 1), fills of signed-distance shapes in it, glyphs with a dark edge, rounded masks and the
// glassy frame of buttons, panels and cards.
#pragma once

#include "ArtCanvas.h"
#include "ArtShading.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace vortex::app::art {

using Shape = std::function<float(V2)>;
using Paint = std::function<Color(V2)>;

inline float Length(V2 p) { return std::sqrt(p.x * p.x + p.y * p.y); }
inline V2 Minus(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 Turn(V2 p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Picture space: the shorter side spans -1 to 1, the longer one -extent to extent; y points down.
struct Space {
    float s;       // canvas pixels per unit
    float ex, ey;  // half extents in units
    float cx, cy;  // canvas centre in pixels
};
inline Space SpaceOf(const ArtCanvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float s = std::min(w, h) * 0.5f;
    return {s, w * 0.5f / s, h * 0.5f / s, w * 0.5f, h * 0.5f};
}
inline V2 ToUnit(const Space& sp, V2 pixel) { return {(pixel.x - sp.cx) / sp.s, (pixel.y - sp.cy) / sp.s}; }

void Fill(ArtCanvas& c, const Shape& shape, const Paint& paint);
// Fill limited to a box of the picture (unit space), for small shapes on a large picture.
void FillWithin(ArtCanvas& c, V2 centre, float reach, const Shape& shape, const Paint& paint);
inline Paint Vertical(Color top, Color bottom, float ey) {
    return [=](V2 p) { return Mix(top, bottom, Clamp01((p.y + ey) / (2.0f * ey))); };
}

// A glyph: a dark edge so it reads on any backdrop, then its face.
inline const Color kInk{0.02f, 0.03f, 0.1f, 0.8f};
inline const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
void Glyph(ArtCanvas& c, const Shape& shape, const Paint& face);
void Glyph(ArtCanvas& c, const Shape& shape);

inline float Union(float a, float b) { return std::min(a, b); }
inline float Cut(float a, float b) { return std::max(a, -b); }

// The question mark, in glyph space: the help icon and the world card still to come.
float QuestionMark(V2 p);

// Multiplies every pixel's alpha by its coverage of a rounded box filling the canvas.
void MaskRounded(ArtCanvas& c, float radius, float inset);

// A glassy rounded frame: a rim, a body shading from top to bottom, a sheen over its upper part.
struct FrameStyle {
    Color rim, top, bottom;
    float gloss;
    float radius;  // units; clamped to the picture
    float rimWidth;
};
void PaintFrame(ArtCanvas& c, const FrameStyle& f);

}  // namespace vortex::app::art
