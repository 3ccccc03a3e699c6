/*
 * Holds the pixels as floating-point straight-alpha colour, with the distance and noise functions
 * that painters combine on them. FillSdf joins the two halves: it asks a distance function about
 * each pixel's centre, turns the answer into coverage and hands that to Blend. Values stay
 * unrounded until ToRgba8 limits them to 0-1 and makes bytes. Writes off the canvas are ignored,
 * so a shape may hang over the edge.
 */
#include "ArtCanvas.h"

#include "PaintInParallel.h"

#include <algorithm>
#include <cmath>

namespace vortex::app {

namespace {
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
float Len(V2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
V2 Sub(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
}  // namespace

void ArtCanvas::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float a = Clamp01(c.a * coverage);
    if (a <= 0.0f) return;
    // Pixels lie row by row, four floats each: on a canvas 10 wide, pixel (3, 2) starts at (2 * 10
    // + 3) * 4 = 92.
    float* p = &px_[static_cast<std::size_t>(y * w_ + x) * 4];
    const float outA = a + p[3] * (1.0f - a);
    if (outA <= 0.0f) return;
    // The stored colour is not multiplied by alpha, so both parts are weighted by their alpha and
    // the sum is divided by the new one. Half-opaque red over half-opaque blue gives alpha 0.75,
    // red 0.67 and blue 0.33.
    p[0] = (c.r * a + p[0] * p[3] * (1.0f - a)) / outA;
    p[1] = (c.g * a + p[1] * p[3] * (1.0f - a)) / outA;
    p[2] = (c.b * a + p[2] * p[3] * (1.0f - a)) / outA;
    p[3] = outA;
}

void ArtCanvas::Add(int x, int y, Color c, float amount) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || amount <= 0.0f) return;
    float* p = &px_[static_cast<std::size_t>(y * w_ + x) * 4];
    // Light added to a transparent pixel becomes a glow of that light's colour.
    const float a = Clamp01(amount * c.a);
    const float outA = Clamp01(p[3] + a);
    if (outA <= 0.0f) return;
    // On an opaque pixel alpha stays 1 and the light simply adds up: grey 0.4 plus white at 0.25
    // gives 0.65, stopping at 1.
    p[0] = std::min(1.0f, (p[0] * p[3] + c.r * a) / outA);
    p[1] = std::min(1.0f, (p[1] * p[3] + c.g * a) / outA);
    p[2] = std::min(1.0f, (p[2] * p[3] + c.b * a) / outA);
    p[3] = outA;
}

// Stores the values unlimited; anything outside 0-1 is cut off only in ToRgba8.
void ArtCanvas::Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float* p = &px_[static_cast<std::size_t>(y * w_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

Color ArtCanvas::Get(int x, int y) const {
    // Outside reads as fully transparent, so code looking at neighbours needs no border checks.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
    const float* p = &px_[static_cast<std::size_t>(y * w_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void ArtCanvas::FillSdf(const std::function<float(V2)>& sdf, const std::function<Color(V2)>& colour, int x0, int y0,
                        int x1, int y1) {
    // A negative end, such as the default, stands for the canvas's own edge and not for an empty
    // box.
    if (x1 < 0) x1 = w_;
    if (y1 < 0) y1 = h_;
    x0 = std::max(0, x0);
    y0 = std::max(0, y0);
    x1 = std::min(w_, x1);
    y1 = std::min(h_, y1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const V2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float d = sdf(p);
            // The edge is a ramp one pixel wide: distance -0.5 gives full cover, 0 gives half and
            // 0.5 none. This holds only for distances in canvas pixels, so a shape measured in
            // other units must have its result scaled first.
            const float cover = Clamp01(0.5f - d);
            if (cover > 0.0f) Blend(x, y, colour(p), cover);
        }
    }
}

std::vector<std::uint8_t> ArtCanvas::ToRgba8() const {
    std::vector<std::uint8_t> out(px_.size());
    constexpr std::size_t kPart = 1 << 16;
    // The division rounds up so the last, shorter part is not lost: 100,000 values make two parts.
    // Each part writes its own range of the output, so the parts need no lock.
    PaintInParallel(static_cast<int>((px_.size() + kPart - 1) / kPart), [&](int part) {
        const std::size_t end = std::min(px_.size(), (static_cast<std::size_t>(part) + 1) * kPart);
        for (std::size_t i = static_cast<std::size_t>(part) * kPart; i < end; ++i) {
            out[i] = static_cast<std::uint8_t>(std::lround(Clamp01(px_[i]) * 255.0f));
        }
    });
    return out;
}

float SdCircle(V2 p, float r) { return Len(p) - r; }

// Folds the point into one quadrant and measures to a box shrunk by the rounding, which is taken
// off again at the end. For half sizes 0.6 and rounding 0.1, the point (1, 0) gives 0.5 - 0.1 =
// 0.4. The min term counts only inside, where the outside length is zero.
float SdBox(V2 p, float halfW, float halfH, float round) {
    const float qx = std::fabs(p.x) - halfW + round;
    const float qy = std::fabs(p.y) - halfH + round;
    const float outside = Len({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - round;
}

float SdPolygon(V2 p, const std::vector<V2>& v) {
    // Fewer than three points enclose nothing, so the answer is a distance too great to be filled.
    if (v.size() < 3) return 1e9f;
    float d = Dot(Sub(p, v[0]), Sub(p, v[0]));
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const V2 e = Sub(v[j], v[i]);
        const V2 w = Sub(p, v[i]);
        // The nearest point on the edge, held between its ends. Neighbouring points must differ,
        // or this divides by zero.
        const float t = Clamp01(Dot(w, e) / Dot(e, e));
        const V2 b{w.x - e.x * t, w.y - e.y * t};
        d = std::min(d, Dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // Flips the sign at each edge that a sideways ray from the point crosses, so an odd count
        // means inside, whichever way round the points run. The uneven comparisons, >= at one end
        // and < at the other, count a shared corner once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float SdSegment(V2 p, V2 a, V2 b, float halfWidth) {
    const V2 pa = Sub(p, a), ba = Sub(b, a);
    // Holding the share to 0-1 gives the line round ends; a and b must differ.
    const float h = Clamp01(Dot(pa, ba) / Dot(ba, ba));
    return Len({pa.x - ba.x * h, pa.y - ba.y * h}) - halfWidth;
}

float SdStar5(V2 p, float r, float innerRatio) {
    std::vector<V2> pts;
    pts.reserve(10);
    for (int i = 0; i < 10; ++i) {
        // Starts straight up, as y runs down, and steps by 36 degrees between tips and inner
        // corners.
        const float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
        const float rr = (i % 2 == 0) ? r : r * innerRatio;
        pts.push_back({rr * std::cos(a), rr * std::sin(a)});
    }
    return SdPolygon(p, pts);
}

float SdSymbol(int symbol, V2 p) {
    switch (symbol) {
        case 0: return SdCircle(p, 0.62f);
        // Taking 0.06 off the distance grows the triangle and rounds its corners.
        case 1: return SdPolygon(p, {{0.0f, -0.85f}, {0.82f, 0.62f}, {-0.82f, 0.62f}}) - 0.06f;
        case 2: return SdBox(p, 0.6f, 0.6f, 0.1f);
        case 3: return SdPolygon(p, {{0.0f, -0.9f}, {0.75f, 0.0f}, {0.0f, 0.9f}, {-0.75f, 0.0f}});
        case 4: return SdStar5({p.x, p.y + 0.06f}, 0.95f, 0.45f);
        // The smaller of two distances joins the shapes, here two bars into a plus.
        case 5: return std::min(SdBox(p, 0.8f, 0.24f, 0.06f), SdBox(p, 0.24f, 0.8f, 0.06f));
        // The larger of one distance and the negated other cuts the second disc out, leaving a
        // crescent.
        case 6: return std::max(SdCircle(p, 0.78f), -SdCircle({p.x - 0.42f, p.y - 0.2f}, 0.62f));
        case 7: {
            std::vector<V2> hex;
            for (int i = 0; i < 6; ++i) {
                const float a = static_cast<float>(i) * 1.0471976f;
                hex.push_back({0.78f * std::cos(a), 0.78f * std::sin(a)});
            }
            return SdPolygon(p, hex);
        }
        default: {
            // The black ball's mark: a diagonal cross, "only a direct hit".
            const float c = 0.7071068f;
            // Turns the point by 45 degrees without changing lengths, so the plus built from it
            // appears as a cross.
            const V2 q{c * (p.x - p.y), c * (p.x + p.y)};
            return std::min(SdBox(q, 0.82f, 0.2f, 0.06f), SdBox(q, 0.2f, 0.82f, 0.06f));
        }
    }
}

namespace {
float Hash(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic wraps on overflow, so negative cells work too.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / 16777215.0f;
}
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

float Noise2(float x, float y, std::uint32_t seed) {
    // Floor, unlike a plain cast, puts -0.3 in cell -1, which keeps the fraction between 0 and 1.
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    // The easing is flat at both ends, so neighbouring cells meet without a crease.
    const float fx = Smooth(x - static_cast<float>(xi)), fy = Smooth(y - static_cast<float>(yi));
    const float a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
    const float c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float Fbm(float x, float y, std::uint32_t seed, int octaves) {
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * Noise2(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    // Dividing by the summed weights (0.9375 for four octaves) keeps the result in 0-1; at least
    // one octave is needed.
    return sum / norm;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Alpha is kept, and a factor above 1 may push the colour past 1.
Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace vortex::app
