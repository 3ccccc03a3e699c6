#include "InterfaceArt.h"

#include "WorldArt.h"

#include "PaintInParallel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace vortex::app {

namespace {

constexpr float kPi = 3.14159265f;

using Shape = std::function<float(V2)>;
using Paint = std::function<Color(V2)>;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
float SmoothStep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
float Length(V2 p) { return std::sqrt(p.x * p.x + p.y * p.y); }
V2 Minus(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 Turn(V2 p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Picture space: the shorter side spans -1 to 1, the longer one -extent to extent; y points down.
struct Space {
    float s;       // canvas pixels per unit
    float ex, ey;  // half extents in units
    float cx, cy;  // canvas centre in pixels
};
Space SpaceOf(const ArtCanvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float s = std::min(w, h) * 0.5f;
    return {s, w * 0.5f / s, h * 0.5f / s, w * 0.5f, h * 0.5f};
}
V2 ToUnit(const Space& sp, V2 pixel) { return {(pixel.x - sp.cx) / sp.s, (pixel.y - sp.cy) / sp.s}; }

void Fill(ArtCanvas& c, const Shape& shape, const Paint& paint) {
    const Space sp = SpaceOf(c);
    c.FillSdf([&](V2 p) { return shape(ToUnit(sp, p)) * sp.s; }, [&](V2 p) { return paint(ToUnit(sp, p)); });
}
// Fill limited to a box of the picture (unit space), for small shapes on a large picture.
void FillWithin(ArtCanvas& c, V2 centre, float reach, const Shape& shape, const Paint& paint) {
    const Space sp = SpaceOf(c);
    const int x0 = static_cast<int>(std::floor(sp.cx + (centre.x - reach) * sp.s)) - 1;
    const int y0 = static_cast<int>(std::floor(sp.cy + (centre.y - reach) * sp.s)) - 1;
    const int x1 = static_cast<int>(std::ceil(sp.cx + (centre.x + reach) * sp.s)) + 2;
    const int y1 = static_cast<int>(std::ceil(sp.cy + (centre.y + reach) * sp.s)) + 2;
    c.FillSdf([&](V2 p) { return shape(ToUnit(sp, p)) * sp.s; }, [&](V2 p) { return paint(ToUnit(sp, p)); }, x0, y0, x1, y1);
}
Paint Solid(Color k) {
    return [k](V2) { return k; };
}
Paint Vertical(Color top, Color bottom, float ey) {
    return [=](V2 p) { return Mix(top, bottom, Clamp01((p.y + ey) / (2.0f * ey))); };
}

// A glyph: a dark edge so it reads on any backdrop, then its face.
const Color kInk{0.02f, 0.03f, 0.1f, 0.8f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
void Glyph(ArtCanvas& c, const Shape& shape, const Paint& face) {
    Fill(c, [&](V2 p) { return shape(p) - 0.075f; }, Solid(kInk));
    Fill(c, shape, face);
}
void Glyph(ArtCanvas& c, const Shape& shape) { Glyph(c, shape, Solid(kWhite)); }

float Union(float a, float b) { return std::min(a, b); }
float Cut(float a, float b) { return std::max(a, -b); }

// Multiplies every pixel's alpha by its coverage of a rounded box filling the canvas.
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

// A glassy rounded frame: a rim, a body shading from top to bottom, a sheen over its upper part.
struct FrameStyle {
    Color rim, top, bottom;
    float gloss;
    float radius;  // units; clamped to the picture
    float rimWidth;
};
void PaintFrame(ArtCanvas& c, const FrameStyle& f) {
    const Space sp = SpaceOf(c);
    const float r = std::min(f.radius, std::min(sp.ex, sp.ey) - 0.02f);
    const float ex = sp.ex - 0.02f, ey = sp.ey - 0.02f;
    Fill(c, [&](V2 p) { return SdBox(p, ex, ey, r); }, Vertical(f.rim, Scale(f.rim, 0.7f), sp.ey));
    const float ir = std::max(0.0f, r - f.rimWidth);
    auto body = [&](V2 p) { return SdBox(p, ex - f.rimWidth, ey - f.rimWidth, ir); };
    Fill(c, body, Vertical(f.top, f.bottom, sp.ey));
    if (f.gloss > 0.0f) {
        Fill(c, [&](V2 p) { return std::max(body(p) + 0.03f, p.y + ey * 0.05f); },
             [&](V2 p) { return Color{1, 1, 1, f.gloss * (1.0f - Clamp01((p.y + ey) / ey))}; });
    }
}

// --- frames of buttons, panels and fields ---

void PaintButton(ArtCanvas& c, bool primary) {
    const Space sp = SpaceOf(c);
    const float r = std::min(sp.ex, sp.ey) * 0.55f;
    if (primary) {
        PaintFrame(c, {{0.85f, 0.97f, 1.0f, 1.0f}, {0.32f, 0.86f, 1.0f, 0.98f}, {0.08f, 0.36f, 0.85f, 0.98f}, 0.28f, r, 0.07f});
    } else {
        PaintFrame(c, {{0.5f, 0.75f, 1.0f, 0.95f}, {0.2f, 0.3f, 0.6f, 0.96f}, {0.06f, 0.08f, 0.22f, 0.96f}, 0.14f, r, 0.06f});
    }
}

void PaintPanelBody(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    // White, to be tinted with the panel's colour; lighter at the top, as if lit from above.
    Fill(c, [&](V2 p) { return SdBox(p, sp.ex - 0.01f, sp.ey - 0.01f, 0.12f); },
         Vertical({1.0f, 1.0f, 1.0f, 1.0f}, {0.62f, 0.64f, 0.72f, 1.0f}, sp.ey));
}

void PaintPanelRim(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    Fill(c, [&](V2 p) { return std::fabs(SdBox(p, sp.ex - 0.02f, sp.ey - 0.02f, 0.11f)) - 0.008f; },
         [&](V2 p) { return Color{1, 1, 1, 0.5f + 0.5f * (1.0f - Clamp01((p.y + sp.ey) / (2.0f * sp.ey)))}; });
}

void PaintPanelLight(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float inside = Clamp01(0.5f - SdBox(u, sp.ex - 0.03f, sp.ey - 0.03f, 0.1f) * sp.s);
            const float nx = u.x / sp.ex, ny = (u.y + sp.ey) / sp.ey;
            const float a = 0.45f * std::exp(-(nx * nx * 1.6f + ny * ny * 2.5f));
            c.Set(x, y, {1, 1, 1, a * inside});
        }
    }
}

void PaintPanelShadow(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    constexpr float kSoft = 0.12f;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float d = SdBox(u, sp.ex - kSoft, sp.ey - kSoft, 0.1f);
            c.Set(x, y, {0, 0, 0.02f, 0.6f * (1.0f - SmoothStep(-0.02f, kSoft, d))});
        }
    }
}

void PaintField(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    PaintFrame(c, {{0.45f, 0.62f, 0.9f, 0.9f}, {0.02f, 0.03f, 0.08f, 0.94f}, {0.05f, 0.07f, 0.16f, 0.94f}, 0.0f,
                   std::min(sp.ex, sp.ey) * 0.35f, 0.05f});
}

// A soft bright line round a rounded box: the keyboard focus.
void PaintFocusRing(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    const float r = std::min(sp.ex, sp.ey) * 0.5f;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float d = SdBox(u, sp.ex - 0.16f, sp.ey - 0.16f, r) / 0.05f;
            const float a = Clamp01(std::exp(-d * d) + 0.35f * std::exp(-d * d * 0.12f));
            c.Set(x, y, {1, 1, 1, a});
        }
    }
}

// --- level cards ---

void PaintCard(ArtCanvas& c, Color rim, Color top, Color bottom, float gloss) {
    PaintFrame(c, {rim, top, bottom, gloss, 0.24f, 0.06f});
}

void PaintLockedCard(ArtCanvas& c) {
    PaintCard(c, {0.36f, 0.38f, 0.46f, 0.95f}, {0.2f, 0.21f, 0.27f, 0.96f}, {0.09f, 0.09f, 0.13f, 0.96f}, 0.06f);
    const Space sp = SpaceOf(c);
    // Faint hazard stripes: this one is not open yet.
    Fill(c, [&](V2 p) {
        const float band = std::fabs(std::fmod(p.x + p.y + 40.0f, 0.5f) - 0.25f) - 0.07f;
        return std::max(band, SdBox(p, sp.ex - 0.12f, sp.ey - 0.12f, 0.16f));
    }, Solid({0, 0, 0, 0.16f}));
}

void PaintNumberBacking(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    const float r = std::min(sp.ex, sp.ey) - 0.04f;
    Fill(c, [&](V2 p) { return SdBox(p, sp.ex - 0.04f, sp.ey - 0.04f, r); }, Solid({1, 1, 1, 0.22f}));
    Fill(c, [&](V2 p) { return SdBox(p, sp.ex - 0.1f, sp.ey - 0.1f, r - 0.06f); },
         Vertical({0.01f, 0.02f, 0.07f, 0.86f}, {0.04f, 0.06f, 0.14f, 0.86f}, sp.ey));
}

void PaintNextLevelGlow(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float r = Length(u);
            const float theta = std::atan2(u.y, u.x);
            float a = 0.7f * std::exp(-std::pow((r - 0.72f) / 0.16f, 2.0f)) + 0.22f * std::exp(-r * r * 2.0f);
            a += 0.25f * std::pow(std::max(0.0f, std::cos(4.0f * theta)), 10.0f) * std::exp(-r * 1.5f);
            a *= 1.0f - SmoothStep(0.85f, 1.0f, r);
            c.Set(x, y, {1.0f, 0.9f, 0.6f, Clamp01(a)});
        }
    }
}

// --- flags ---

// A flag filling the picture with slightly rounded corners: its field from (u, v) in [0, 1]²,
// sampled 3 x 3 per pixel so thin crosses stay clean at small sizes, then a soft sheen.
void PaintFlag(ArtCanvas& c, const std::function<Color(float u, float v)>& field) {
    const Space sp = SpaceOf(c);
    const float ex = sp.ex - 0.05f, ey = sp.ey - 0.05f;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 centre = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float cover = Clamp01(0.5f - SdBox(centre, ex, ey, 0.1f) * sp.s);
            if (cover <= 0.0f) continue;
            Color sum{0, 0, 0, 0};
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < 3; ++i) {
                    const V2 u = ToUnit(sp, {static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / 3.0f,
                                             static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / 3.0f});
                    const Color k = field((u.x + ex) / (2.0f * ex), (u.y + ey) / (2.0f * ey));
                    sum = {sum.r + k.r / 9.0f, sum.g + k.g / 9.0f, sum.b + k.b / 9.0f, 1.0f};
                }
            }
            // Light from the top-left, a faint fold across the middle.
            const float v = (centre.y + ey) / (2.0f * ey);
            const float shade = 1.05f - 0.2f * v + 0.05f * std::sin(centre.x * 3.0f);
            sum = {std::min(1.0f, sum.r * shade), std::min(1.0f, sum.g * shade), std::min(1.0f, sum.b * shade), 1.0f};
            c.Blend(x, y, sum, cover);
            const float edge = SdBox(centre, ex, ey, 0.1f) * sp.s;
            if (edge > -1.5f) c.Blend(x, y, {0, 0, 0, 0.45f}, Clamp01(edge + 1.5f) * cover);
        }
    }
}

Color Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

Color UnionJack(float u, float v, float aspect) {
    const Color blue = Rgb(0.0f, 0.14f, 0.49f), red = Rgb(0.78f, 0.06f, 0.18f), white = Rgb(1, 1, 1);
    const float x = (u - 0.5f) * aspect, y = v - 0.5f;
    const float norm = std::sqrt(1.0f + aspect * aspect);
    const float diagonal = std::min(std::fabs(x - aspect * y), std::fabs(x + aspect * y)) / norm;
    Color k = blue;
    if (diagonal < 0.1f) k = white;
    if (diagonal < 0.035f) k = red;
    if (std::fabs(x) < 1.0f / 6.0f || std::fabs(y) < 1.0f / 6.0f) k = white;
    if (std::fabs(x) < 0.1f || std::fabs(y) < 0.1f) k = red;
    return k;
}

bool PaintFlagNamed(std::string_view name, ArtCanvas& c) {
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

// --- glyph icons (drawn on a square; the shapes span about -0.8 to 0.8) ---

float Chevron(V2 p, float direction) {
    const V2 q{p.x * direction, p.y};
    return Union(SdSegment(q, {0.22f, -0.55f}, {-0.28f, 0.0f}, 0.13f), SdSegment(q, {-0.28f, 0.0f}, {0.22f, 0.55f}, 0.13f));
}

float Arrow(V2 p, float direction) {
    const V2 q{p.x * direction, p.y};
    return Union(SdBox({q.x - 0.2f, q.y}, 0.45f, 0.13f, 0.05f), SdPolygon(q, {{-0.75f, 0.0f}, {-0.18f, -0.56f}, {-0.18f, 0.56f}}));
}

float CircularArrow(V2 p) {
    const float ring = std::fabs(SdCircle(p, 0.5f)) - 0.12f;
    const float angle = std::atan2(p.y, p.x);
    const float gap = (angle > -1.9f && angle < -0.75f) ? 1.0f : -1.0f;
    const float arc = std::max(ring, gap * 0.3f);
    const float a0 = -0.75f;
    const V2 at{0.5f * std::cos(a0), 0.5f * std::sin(a0)};
    const V2 radial{std::cos(a0), std::sin(a0)};
    const V2 along{radial.y, -radial.x};  // towards the gap
    const std::vector<V2> head{{at.x + radial.x * 0.3f, at.y + radial.y * 0.3f},
                               {at.x + along.x * 0.36f, at.y + along.y * 0.36f},
                               {at.x - radial.x * 0.3f, at.y - radial.y * 0.3f}};
    return Union(arc, SdPolygon(p, head));
}

float Speaker(V2 p) {
    return SdPolygon(p, {{-0.72f, -0.22f}, {-0.38f, -0.22f}, {0.02f, -0.6f}, {0.02f, 0.6f}, {-0.38f, 0.22f}, {-0.72f, 0.22f}});
}

float Note(V2 p) {
    float d = Union(SdCircle({p.x + 0.38f, p.y - 0.45f}, 0.21f), SdCircle({p.x - 0.42f, p.y - 0.3f}, 0.21f));
    d = Union(d, SdSegment(p, {-0.22f, 0.45f}, {-0.22f, -0.5f}, 0.07f));
    d = Union(d, SdSegment(p, {0.58f, 0.3f}, {0.58f, -0.65f}, 0.07f));
    return Union(d, SdPolygon(p, {{-0.29f, -0.56f}, {0.65f, -0.72f}, {0.65f, -0.44f}, {-0.29f, -0.28f}}));
}

float Gear(V2 p) {
    const float theta = std::atan2(p.y, p.x);
    const float teeth = std::clamp(std::cos(8.0f * theta) * 3.0f, -1.0f, 1.0f);
    const float outer = Length(p) - (0.6f + 0.12f * teeth);
    return Cut(outer * 0.8f, SdCircle(p, 0.24f));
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

float Padlock(V2 p, bool body) {
    if (body) return SdBox({p.x, p.y - 0.32f}, 0.56f, 0.42f, 0.12f);
    const V2 q{p.x, p.y + 0.12f};
    float shackle = std::fabs(SdCircle(q, 0.34f)) - 0.1f;
    shackle = std::max(shackle, q.y);
    shackle = Union(shackle, SdSegment(p, {-0.34f, -0.12f}, {-0.34f, 0.1f}, 0.1f));
    return Union(shackle, SdSegment(p, {0.34f, -0.12f}, {0.34f, 0.1f}, 0.1f));
}

float Cup(V2 p) {
    float bowl = std::max(SdCircle({p.x, p.y + 0.62f}, 0.72f), -(p.y + 0.72f));
    bowl = std::max(bowl, SdBox({p.x, p.y + 0.3f}, 0.6f, 0.45f, 0.0f));
    float handles = Union(std::fabs(SdCircle({p.x + 0.52f, p.y + 0.45f}, 0.2f)) - 0.065f,
                          std::fabs(SdCircle({p.x - 0.52f, p.y + 0.45f}, 0.2f)) - 0.065f);
    handles = std::max(handles, 0.3f - std::fabs(p.x));
    float d = Union(bowl, handles);
    d = Union(d, SdBox({p.x, p.y - 0.28f}, 0.09f, 0.2f, 0.0f));
    d = Union(d, SdBox({p.x, p.y - 0.5f}, 0.28f, 0.07f, 0.03f));
    return Union(d, SdBox({p.x, p.y - 0.66f}, 0.44f, 0.1f, 0.04f));
}

const Paint kGold = [](V2 p) {
    return Mix(Color{1.0f, 0.93f, 0.55f, 1.0f}, Color{0.85f, 0.52f, 0.06f, 1.0f}, Clamp01(p.y * 0.55f + 0.5f + p.x * 0.15f));
};

bool PaintGlyph(std::string_view name, ArtCanvas& c) {
    if (name == "PlayIcon") {
        Glyph(c, [](V2 p) { return SdPolygon({p.x + 0.06f, p.y}, {{-0.42f, -0.6f}, {0.62f, 0.0f}, {-0.42f, 0.6f}}) - 0.06f; });
    } else if (name == "BackIcon") {
        Glyph(c, [](V2 p) { return Arrow(p, 1.0f); });
    } else if (name == "NextIcon") {
        Glyph(c, [](V2 p) {
            const float a = SdPolygon(p, {{-0.7f, -0.5f}, {-0.08f, 0.0f}, {-0.7f, 0.5f}}) - 0.04f;
            const float b = SdPolygon(p, {{-0.08f, -0.5f}, {0.54f, 0.0f}, {-0.08f, 0.5f}}) - 0.04f;
            return Union(Union(a, b), SdBox({p.x - 0.66f, p.y}, 0.07f, 0.52f, 0.03f));
        });
    } else if (name == "PrevPageIcon") {
        Glyph(c, [](V2 p) { return Chevron(p, 1.0f); });
    } else if (name == "NextPageIcon") {
        Glyph(c, [](V2 p) { return Chevron(p, -1.0f); });
    } else if (name == "CloseIcon") {
        Glyph(c, [](V2 p) {
            return Union(SdSegment(p, {-0.48f, -0.48f}, {0.48f, 0.48f}, 0.14f), SdSegment(p, {-0.48f, 0.48f}, {0.48f, -0.48f}, 0.14f));
        });
    } else if (name == "RestartIcon") {
        Glyph(c, CircularArrow);
    } else if (name == "HomeIcon") {
        Glyph(c, [](V2 p) {
            const float roof = SdPolygon(p, {{0.0f, -0.78f}, {0.8f, -0.05f}, {-0.8f, -0.05f}});
            const float walls = SdBox({p.x, p.y - 0.3f}, 0.52f, 0.42f, 0.04f);
            return Cut(Union(roof, walls), SdBox({p.x, p.y - 0.46f}, 0.14f, 0.27f, 0.04f));
        });
    } else if (name == "VideoIcon") {
        Glyph(c, [](V2 p) {
            const float body = SdBox({p.x + 0.15f, p.y}, 0.52f, 0.4f, 0.1f);
            const float lens = SdPolygon(p, {{0.3f, 0.0f}, {0.82f, -0.36f}, {0.82f, 0.36f}});
            return Cut(Union(body, lens), SdPolygon({p.x + 0.15f, p.y}, {{-0.16f, -0.2f}, {0.2f, 0.0f}, {-0.16f, 0.2f}}));
        });
    } else if (name == "GemIcon") {
        const std::vector<V2> gem{{-0.75f, -0.22f}, {-0.4f, -0.62f}, {0.4f, -0.62f}, {0.75f, -0.22f}, {0.0f, 0.72f}};
        Glyph(c, [&](V2 p) { return SdPolygon(p, gem); }, [](V2 p) {
            return Mix(Color{0.55f, 1.0f, 0.95f, 1.0f}, Color{0.75f, 0.2f, 0.95f, 1.0f}, Clamp01(p.y * 0.6f + 0.45f + p.x * 0.2f));
        });
        Fill(c, [](V2 p) { return SdPolygon(p, {{-0.62f, -0.22f}, {-0.32f, -0.52f}, {0.32f, -0.52f}, {0.62f, -0.22f}}); },
             Solid({1, 1, 1, 0.45f}));
        Fill(c, [](V2 p) { return SdPolygon(p, {{-0.18f, -0.22f}, {0.18f, -0.22f}, {0.0f, 0.55f}}); }, Solid({1, 1, 1, 0.22f}));
    } else if (name == "HelpIcon") {
        Glyph(c, QuestionMark);
    } else if (name == "SettingsIcon") {
        Glyph(c, Gear);
    } else if (name == "LeaderboardIcon") {
        Glyph(c, [](V2 p) {
            float d = SdBox({p.x + 0.5f, p.y - 0.38f}, 0.19f, 0.32f, 0.04f);
            d = Union(d, SdBox({p.x, p.y - 0.16f}, 0.19f, 0.54f, 0.04f));
            d = Union(d, SdBox({p.x - 0.5f, p.y - 0.48f}, 0.19f, 0.22f, 0.04f));
            return Union(d, SdStar5({p.x, p.y + 0.62f}, 0.2f, 0.45f));
        });
    } else if (name == "SoundOnIcon") {
        Glyph(c, [](V2 p) {
            const V2 q{p.x - 0.02f, p.y};
            const float angle = std::fabs(std::atan2(q.y, q.x));
            float waves = Union(std::fabs(SdCircle(q, 0.36f)) - 0.075f, std::fabs(SdCircle(q, 0.62f)) - 0.075f);
            waves = std::max(waves, (angle - 0.85f) * 0.5f);
            waves = std::max(waves, 0.16f - q.x);
            return Union(Speaker(p), waves);
        });
    } else if (name == "SoundOffIcon") {
        Glyph(c, [](V2 p) {
            const float cross = Union(SdSegment(p, {0.3f, -0.28f}, {0.76f, 0.28f}, 0.09f), SdSegment(p, {0.3f, 0.28f}, {0.76f, -0.28f}, 0.09f));
            return Union(Speaker(p), cross);
        });
    } else if (name == "MusicOnIcon") {
        Glyph(c, Note);
    } else if (name == "MusicOffIcon") {
        Glyph(c, [](V2 p) { return Cut(Note(p), SdSegment(p, {-0.8f, -0.8f}, {0.8f, 0.8f}, 0.17f)); });
        Glyph(c, [](V2 p) { return SdSegment(p, {-0.72f, -0.72f}, {0.72f, 0.72f}, 0.08f); });
    } else if (name == "AimOnIcon" || name == "AimOffIcon") {
        // A crosshair; struck through when the guide is off.
        Glyph(c, [](V2 p) {
            float d = std::fabs(SdCircle(p, 0.48f)) - 0.08f;
            d = Union(d, SdCircle(p, 0.12f));
            d = Union(d, Union(SdSegment(p, {0.0f, -0.85f}, {0.0f, -0.3f}, 0.07f), SdSegment(p, {0.0f, 0.3f}, {0.0f, 0.85f}, 0.07f)));
            return Union(d, Union(SdSegment(p, {-0.85f, 0.0f}, {-0.3f, 0.0f}, 0.07f), SdSegment(p, {0.3f, 0.0f}, {0.85f, 0.0f}, 0.07f)));
        });
        if (name == "AimOffIcon") Glyph(c, [](V2 p) { return SdSegment(p, {-0.72f, -0.72f}, {0.72f, 0.72f}, 0.09f); });
    } else if (name == "LinkIcon") {
        Glyph(c, [](V2 p) {
            float box = std::fabs(SdBox({p.x + 0.1f, p.y - 0.1f}, 0.5f, 0.5f, 0.1f)) - 0.08f;
            box = Cut(box, SdBox({p.x - 0.3f, p.y + 0.3f}, 0.26f, 0.26f, 0.0f));
            const float shaft = SdSegment(p, {-0.08f, 0.08f}, {0.5f, -0.5f}, 0.09f);
            const float head = SdPolygon(p, {{0.72f, -0.72f}, {0.2f, -0.72f}, {0.72f, -0.2f}});
            return Union(box, Union(shaft, head));
        });
    } else if (name == "LockIcon") {
        Glyph(c, [](V2 p) { return Padlock(p, false); }, Solid({0.85f, 0.88f, 0.95f, 1.0f}));
        Glyph(c, [](V2 p) { return Padlock(p, true); }, kGold);
        Fill(c, [](V2 p) {
            return Union(SdCircle({p.x, p.y - 0.25f}, 0.11f), SdPolygon(p, {{-0.07f, 0.28f}, {0.07f, 0.28f}, {0.1f, 0.52f}, {-0.1f, 0.52f}}));
        }, Solid({0.25f, 0.14f, 0.0f, 1.0f}));
    } else if (name == "Trophy") {
        Glyph(c, Cup, kGold);
        Fill(c, [](V2 p) { return SdCircle({p.x + 0.22f, p.y + 0.45f}, 0.1f); }, Solid({1, 1, 1, 0.65f}));
    } else {
        return false;
    }
    return true;
}

// --- space scenes ---

struct Theme {
    Color deep, mid, accent;
    std::uint32_t seed;
};

// A nebula over the whole canvas: folded noise between three colours, stars, a darker edge.
void PaintNebula(ArtCanvas& c, const Theme& t, float starDensity) {
    const Space sp = SpaceOf(c);
    const float k = 1.0f / sp.s;
    // The clouds are soft: worked out on every other pixel and blended between.
    const int gw = c.Width() / 2 + 2, gh = c.Height() / 2 + 2;
    std::vector<Color> grid(static_cast<std::size_t>(gw * gh));
    PaintInParallel(gh, [&](int gy) {
        for (int gx = 0; gx < gw; ++gx) {
            const float fx = static_cast<float>(gx * 2) * k, fy = static_cast<float>(gy * 2) * k;
            const float warp = Fbm(fx * 1.2f, fy * 1.2f, t.seed + 5u, 3);
            const float n = Fbm(fx * 0.9f + warp * 1.4f, fy * 0.9f - warp, t.seed, 4);
            const float wisps = std::pow(Fbm(fx * 2.0f - warp, fy * 2.0f + warp, t.seed + 11u, 3), 3.0f);
            Color col = Mix(t.deep, t.mid, SmoothStep(0.35f, 0.78f, n));
            grid[static_cast<std::size_t>(gy * gw + gx)] = Mix(col, t.accent, Clamp01(wisps * 2.4f) * 0.6f);
        }
    });
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const int gx = x / 2, gy = y / 2;
            const float ax = static_cast<float>(x % 2) * 0.5f, ay = static_cast<float>(y % 2) * 0.5f;
            auto at = [&](int i, int j) { return grid[static_cast<std::size_t>((gy + j) * gw + gx + i)]; };
            const Color col = Mix(Mix(at(0, 0), at(1, 0), ax), Mix(at(0, 1), at(1, 1), ax), ay);
            const V2 u = ToUnit(sp, {static_cast<float>(x), static_cast<float>(y)});
            const float vx = u.x / sp.ex, vy = u.y / sp.ey;
            const float vignette = 1.0f - 0.45f * (vx * vx + vy * vy);
            c.Set(x, y, {col.r * vignette, col.g * vignette, col.b * vignette, 1.0f});
        }
    }
    const int stars = static_cast<int>(static_cast<float>(c.Width() * c.Height()) * starDensity / 1000.0f);
    for (int i = 0; i < stars; ++i) {
        const std::uint32_t h = t.seed * 7919u + static_cast<std::uint32_t>(i) * 104729u;
        const float sx = Hash01(h) * static_cast<float>(c.Width());
        const float sy = Hash01(h + 1u) * static_cast<float>(c.Height());
        const float bright = 0.3f + 0.7f * std::pow(Hash01(h + 2u), 3.0f);
        const float radius = 0.6f + 1.4f * bright * sp.s / 120.0f;
        const Color tint = Mix(Color{0.75f, 0.85f, 1.0f, 1.0f}, Color{1.0f, 0.9f, 0.75f, 1.0f}, Hash01(h + 3u));
        const int r = static_cast<int>(std::ceil(radius * 2.0f));
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy)) / radius;
                c.Add(static_cast<int>(sx) + dx, static_cast<int>(sy) + dy, tint, bright * std::exp(-d * d * 1.5f));
            }
        }
    }
}

// A lit sphere (unit space) blended over the canvas; colour per surface normal.
void PaintPlanet(ArtCanvas& c, V2 centre, float radius, const std::function<Color(float nx, float ny, float nz)>& surface,
                 Color atmosphere) {
    const Space sp = SpaceOf(c);
    const float reach = radius * 1.35f * sp.s;
    const int x0 = std::max(0, static_cast<int>(sp.cx + centre.x * sp.s - reach) - 1);
    const int x1 = std::min(c.Width(), static_cast<int>(sp.cx + centre.x * sp.s + reach) + 2);
    const int y0 = std::max(0, static_cast<int>(sp.cy + centre.y * sp.s - reach) - 1);
    const int y1 = std::min(c.Height(), static_cast<int>(sp.cy + centre.y * sp.s + reach) + 2);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const V2 q{(u.x - centre.x) / radius, (u.y - centre.y) / radius};
            const float d = Length(q);
            if (d > 1.35f) continue;
            if (d >= 1.0f) {
                const float halo = std::exp(-std::pow((d - 1.0f) / 0.12f, 2.0f));
                c.Add(x, y, atmosphere, halo * atmosphere.a);
                continue;
            }
            const float nz = std::sqrt(1.0f - d * d);
            const float light = 0.15f + 0.95f * std::max(0.0f, -0.55f * q.x - 0.5f * q.y + 0.67f * nz);
            const Color k = surface(q.x, q.y, nz);
            const float rim = std::pow(1.0f - nz, 2.5f);
            Color out{std::min(1.0f, k.r * light + atmosphere.r * rim * 0.7f), std::min(1.0f, k.g * light + atmosphere.g * rim * 0.7f),
                      std::min(1.0f, k.b * light + atmosphere.b * rim * 0.7f), 1.0f};
            c.Blend(x, y, out, Clamp01((1.0f - d) * radius * sp.s + 0.5f));
        }
    }
}

// A glowing elliptic ring (unit space) added over the canvas; front: only its near half.
void AddRing(ArtCanvas& c, V2 centre, float radius, float squash, float tilt, float width, Color colour, int half) {
    const Space sp = SpaceOf(c);
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const V2 q = Turn(Minus(u, centre), -tilt);
            if (half > 0 && q.y < 0.0f) continue;
            if (half < 0 && q.y >= 0.0f) continue;
            const float e = std::sqrt(q.x * q.x + (q.y / squash) * (q.y / squash));
            const float d = (e - radius) / width;
            const float a = std::exp(-d * d) * (0.75f + 0.25f * std::sin(e * 60.0f));
            if (a > 0.004f) c.Add(x, y, colour, a * colour.a);
        }
    }
}

void PaintWorldGate(ArtCanvas& c) {
    PaintNebula(c, {{0.02f, 0.01f, 0.07f, 1}, {0.16f, 0.07f, 0.34f, 1}, {0.55f, 0.3f, 0.95f, 1}, 101u}, 0.9f);
    const Space sp = SpaceOf(c);
    const V2 centre{0.0f, -sp.ey * 0.22f};
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = Minus(ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), centre);
            const float r = std::sqrt(u.x * u.x + (u.y / 0.92f) * (u.y / 0.92f));
            const float theta = std::atan2(u.y, u.x);
            const float d = (r - 0.55f);
            const float ring = std::exp(-std::pow(d / 0.045f, 2.0f)) + 0.45f * std::exp(-std::pow(d / 0.18f, 2.0f));
            c.Add(x, y, {0.8f, 0.6f, 1.0f, 1.0f}, ring);
            if (r < 0.55f) {
                const float swirl = 0.5f + 0.5f * std::sin(5.0f * theta + 9.0f * r);
                c.Add(x, y, {0.45f, 0.85f, 1.0f, 1.0f}, (0.25f + 0.5f * swirl) * std::exp(-r * 3.0f) + 0.1f);
            }
        }
    }
}

void PaintWorldFrozenRings(ArtCanvas& c) {
    PaintNebula(c, {{0.0f, 0.02f, 0.04f, 1}, {0.02f, 0.17f, 0.2f, 1}, {0.15f, 0.6f, 0.5f, 1}, 202u}, 0.9f);
    const Space sp = SpaceOf(c);
    const V2 centre{0.08f, -sp.ey * 0.22f};
    const Color ice{0.55f, 0.95f, 1.0f, 0.9f};
    AddRing(c, centre, 0.86f, 0.3f, -0.35f, 0.09f, ice, -1);
    PaintPlanet(c, centre, 0.5f, [](float nx, float ny, float) {
        const float bands = 0.5f + 0.5f * std::sin(ny * 9.0f + std::sin(nx * 4.0f) * 0.8f);
        return Mix(Color{0.16f, 0.45f, 0.55f, 1.0f}, Color{0.75f, 0.95f, 1.0f, 1.0f}, bands * 0.8f);
    }, {0.5f, 0.95f, 1.0f, 0.7f});
    AddRing(c, centre, 0.86f, 0.3f, -0.35f, 0.09f, ice, 1);
}

void PaintWorldEmberBelt(ArtCanvas& c) {
    PaintNebula(c, {{0.05f, 0.0f, 0.01f, 1}, {0.25f, 0.05f, 0.05f, 1}, {0.85f, 0.35f, 0.1f, 1}, 303u}, 0.8f);
    const Space sp = SpaceOf(c);
    const V2 centre{-0.2f, -sp.ey * 0.18f};
    PaintPlanet(c, centre, 0.56f, [](float nx, float ny, float nz) {
        const float cracks = std::fabs(Fbm(nx * 3.0f + 7.0f, ny * 3.0f + nz, 77u, 4) - 0.5f);
        const float glow = SmoothStep(0.06f, 0.0f, cracks);
        return Mix(Color{0.2f, 0.06f, 0.04f, 1.0f}, Color{1.0f, 0.55f, 0.1f, 1.0f}, glow);
    }, {1.0f, 0.45f, 0.1f, 0.8f});
    // The belt: rocks strewn along a tilted ellipse in front of the planet.
    for (int i = 0; i < 46; ++i) {
        const float t = Hash01(500u + static_cast<std::uint32_t>(i)) * 2.0f * kPi;
        const float spread = 0.9f + 0.2f * Hash01(600u + static_cast<std::uint32_t>(i));
        const V2 at = Turn({std::cos(t) * spread * 0.95f, std::sin(t) * spread * 0.25f}, 0.3f);
        if (std::sin(t) < -0.2f && Length(at) < 0.56f) continue;  // behind the planet
        const V2 rock{centre.x + at.x + 0.1f, centre.y + at.y};
        const float size = 0.025f + 0.045f * Hash01(700u + static_cast<std::uint32_t>(i));
        FillWithin(c, rock, size * 1.3f, [&](V2 p) {
            const V2 q = Minus(p, rock);
            return Length(q) - size * (1.0f + 0.25f * std::sin(std::atan2(q.y, q.x) * 3.0f + static_cast<float>(i)));
        }, [&](V2 p) {
            const float lit = Clamp01(0.5f - (p.x - rock.x + p.y - rock.y) / size);
            return Mix(Color{0.15f, 0.08f, 0.06f, 1.0f}, Color{0.95f, 0.55f, 0.25f, 1.0f}, lit * 0.8f);
        });
    }
}

void PaintWorldEventHorizon(ArtCanvas& c) {
    PaintNebula(c, {{0.0f, 0.01f, 0.03f, 1}, {0.03f, 0.12f, 0.22f, 1}, {0.4f, 0.75f, 0.95f, 1}, 404u}, 1.0f);
    const Space sp = SpaceOf(c);
    const V2 centre{0.0f, -sp.ey * 0.2f};
    const Color disk{0.75f, 0.9f, 1.0f, 1.0f};
    AddRing(c, centre, 0.62f, 0.26f, 0.18f, 0.16f, disk, -1);
    // The lensed far side of the disk, bent over the top of the hole.
    AddRing(c, {centre.x, centre.y + 0.02f}, 0.36f, 0.85f, 0.18f, 0.045f, {0.85f, 0.95f, 1.0f, 0.9f}, -1);
    Fill(c, [&](V2 p) { return SdCircle(Minus(p, centre), 0.3f); }, Solid({0.0f, 0.0f, 0.0f, 1.0f}));
    AddRing(c, centre, 0.32f, 1.0f, 0.0f, 0.025f, {0.9f, 0.97f, 1.0f, 1.0f}, 0);
    AddRing(c, centre, 0.62f, 0.26f, 0.18f, 0.16f, disk, 1);
}

void PaintWorldSoon(ArtCanvas& c) {
    PaintNebula(c, {{0.02f, 0.02f, 0.04f, 1}, {0.08f, 0.09f, 0.14f, 1}, {0.25f, 0.28f, 0.4f, 1}, 505u}, 0.5f);
    const Space sp = SpaceOf(c);
    const V2 centre{0.0f, -sp.ey * 0.2f};
    // A dashed orbit round a question: a world still being charted.
    Fill(c, [&](V2 p) {
        const V2 q = Minus(p, centre);
        const float dash = std::sin(std::atan2(q.y, q.x) * 14.0f);
        return std::max(std::fabs(SdCircle(q, 0.6f)) - 0.025f, -dash * 0.05f);
    }, Solid({0.6f, 0.66f, 0.85f, 0.55f}));
    Fill(c, [&](V2 p) { return QuestionMark({(p.x - centre.x) / 0.7f, (p.y - centre.y) / 0.7f}) * 0.7f; },
         Solid({0.7f, 0.75f, 0.9f, 0.5f}));
}

void FinishWorldCard(ArtCanvas& c, Color rim) {
    MaskRounded(c, 0.16f, 0.02f);
    const Space sp = SpaceOf(c);
    Fill(c, [&](V2 p) { return std::fabs(SdBox(p, sp.ex - 0.035f, sp.ey - 0.035f, 0.14f)) - 0.015f; }, Solid(rim));
    Fill(c, [&](V2 p) { return std::max(SdBox(p, sp.ex - 0.06f, sp.ey - 0.06f, 0.12f), p.y + sp.ey * 0.55f); },
         [&](V2 p) { return Color{1, 1, 1, 0.1f * (1.0f - Clamp01((p.y + sp.ey) / (sp.ey * 0.45f)))}; });
}

bool PaintWorldCard(std::string_view name, ArtCanvas& c) {
    if (name == "World1") {
        PaintWorldGate(c);
        FinishWorldCard(c, {0.8f, 0.65f, 1.0f, 0.9f});
    } else if (name == "World2") {
        PaintWorldFrozenRings(c);
        FinishWorldCard(c, {0.55f, 0.95f, 0.95f, 0.9f});
    } else if (name == "World3") {
        PaintWorldEmberBelt(c);
        FinishWorldCard(c, {1.0f, 0.65f, 0.35f, 0.9f});
    } else if (name == "World4") {
        PaintWorldEventHorizon(c);
        FinishWorldCard(c, {0.65f, 0.85f, 1.0f, 0.9f});
    } else if (name == "WorldSoon") {
        PaintWorldSoon(c);
        FinishWorldCard(c, {0.45f, 0.5f, 0.62f, 0.8f});
    } else {
        return false;
    }
    return true;
}

// --- the title emblem and the fire ring ---

// Behind the game's name: a soft glow and an orbit of glossy marbles round a small vortex.
void PaintTitleEmblem(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float nx = u.x / sp.ex, ny = u.y / sp.ey;
            const float edge = 1.0f - SmoothStep(0.6f, 1.0f, std::max(std::fabs(nx), std::fabs(ny)));
            const float glow = 0.55f * std::exp(-(nx * nx * 2.2f + ny * ny * 3.0f)) * edge;
            c.Add(x, y, {0.35f, 0.2f, 0.75f, 1.0f}, glow);
        }
    }
    const float radius = sp.ex * 0.9f;
    AddRing(c, {0.0f, 0.0f}, radius, sp.ey / sp.ex * 0.75f, -0.06f, 0.035f, {0.5f, 0.9f, 1.0f, 0.9f}, 0);
    const std::array<Color, 5> colours{{{0.95f, 0.25f, 0.3f, 1}, {0.2f, 0.55f, 1.0f, 1}, {0.3f, 0.9f, 0.4f, 1},
                                        {1.0f, 0.8f, 0.2f, 1}, {0.75f, 0.35f, 1.0f, 1}}};
    // Round the top and the bottom of the orbit, clear of the name written across its middle.
    const std::array<float, 5> angles{{-2.25f, -1.45f, -0.75f, 1.0f, 2.05f}};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const V2 at = Turn({std::cos(angles[i]) * radius, std::sin(angles[i]) * radius * sp.ey / sp.ex * 0.75f}, -0.06f);
        const float r = 0.14f + 0.04f * std::sin(angles[i]);
        PaintPlanet(c, at, r, [&](float, float, float) { return colours[i]; }, {1, 1, 1, 0.0f});
        FillWithin(c, at, r, [&](V2 p) { return SdCircle({p.x - at.x + r * 0.35f, p.y - at.y + r * 0.4f}, r * 0.22f); },
                   Solid({1, 1, 1, 0.8f}));
    }
}

void PaintFireRing(ArtCanvas& c) {
    const Space sp = SpaceOf(c);
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float r = Length(u);
            const float theta = std::atan2(u.y, u.x);
            const float flicker = (0.5f + 0.5f * std::sin(9.0f * theta)) * (0.5f + 0.5f * std::sin(5.0f * theta + 1.3f));
            const float height = 0.07f + 0.12f * flicker;
            const float out = (r - 0.68f) / height;  // 0 at the ring, 1 at a flame's tip
            if (out < -1.2f || out > 1.6f) continue;
            const float heat = Clamp01(1.0f - std::fabs(out));
            const float a = Clamp01(std::exp(-out * out * 1.6f));
            const Color col = Mix(Color{1.0f, 0.25f, 0.05f, 1.0f}, Color{1.0f, 0.95f, 0.55f, 1.0f}, heat * heat);
            c.Add(x, y, col, a);
        }
    }
}

}  // namespace

void PaintCardFace(ArtCanvas& c, Color rim, Color top, Color bottom, float gloss) { PaintCard(c, rim, top, bottom, gloss); }

void PaintMenuNebula(ArtCanvas& c) {
    PaintNebula(c, {{0.01f, 0.01f, 0.05f, 1}, {0.1f, 0.05f, 0.22f, 1}, {0.7f, 0.25f, 0.7f, 1}, 909u}, 0.0f);
    const Space sp = SpaceOf(c);
    // Spiral arms round the middle: the vortex everything falls towards.
    PaintInParallel(c.Height(), [&](int y) {
        for (int x = 0; x < c.Width(); ++x) {
            const V2 u = ToUnit(sp, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float r = std::max(0.02f, Length(u));
            const float theta = std::atan2(u.y, u.x);
            const float arms = std::pow(0.5f + 0.5f * std::sin(3.0f * theta + 4.0f * std::log(r)), 3.0f);
            c.Add(x, y, {0.3f, 0.5f, 1.0f, 1.0f}, arms * 0.35f * std::exp(-r * 1.1f));
        }
    });
}

bool PaintInterfacePicture(std::string_view name, ArtCanvas& c) {
    if (name == "ButtonPlain") {
        PaintButton(c, false);
    } else if (name == "ButtonPrimary") {
        PaintButton(c, true);
    } else if (name == "PanelBody") {
        PaintPanelBody(c);
    } else if (name == "PanelRim") {
        PaintPanelRim(c);
    } else if (name == "PanelLight") {
        PaintPanelLight(c);
    } else if (name == "PanelShadow") {
        PaintPanelShadow(c);
    } else if (name == "TextField") {
        PaintField(c);
    } else if (name == "FocusRing") {
        PaintFocusRing(c);
    } else if (name == "CardPlain") {
        PaintCard(c, {0.5f, 0.85f, 1.0f, 0.95f}, {0.16f, 0.32f, 0.52f, 0.96f}, {0.05f, 0.1f, 0.22f, 0.96f}, 0.16f);
    } else if (name == "CardBlue") {
        PaintCard(c, {0.7f, 0.85f, 1.0f, 1.0f}, {0.27f, 0.52f, 1.0f, 0.98f}, {0.07f, 0.18f, 0.55f, 0.98f}, 0.22f);
    } else if (name == "CardGolden") {
        PaintCard(c, {1.0f, 0.96f, 0.72f, 1.0f}, {1.0f, 0.84f, 0.38f, 0.98f}, {0.72f, 0.42f, 0.04f, 0.98f}, 0.3f);
    } else if (name == "CardLocked") {
        PaintLockedCard(c);
    } else if (name == "NumberBacking") {
        PaintNumberBacking(c);
    } else if (name == "NextLevelGlow") {
        PaintNextLevelGlow(c);
    } else if (name == "TitleLogo") {
        PaintTitleEmblem(c);
    } else if (name == "FireRing") {
        PaintFireRing(c);
    } else {
        return PaintFlagNamed(name, c) || PaintGlyph(name, c) || PaintWorldCard(name, c) || PaintWorldLevelCard(name, c);
    }
    return true;
}

}  // namespace vortex::app
