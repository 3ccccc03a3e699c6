// A small software canvas for the pictures the game draws for itself at start-up: balls, symbols,
// icons, the vortex, the turret. Shapes are signed-distance functions, so every edge is smooth at
// any size; the finished canvas becomes one texture.
#pragma once

#include "platform/render/Material.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vortex::app {

struct V2 {
    float x = 0.0f, y = 0.0f;
};

class ArtCanvas {
public:
    ArtCanvas(int width, int height) : w_(width), h_(height), px_(static_cast<std::size_t>(width * height) * 4, 0.0f) {}

    int Width() const { return w_; }
    int Height() const { return h_; }

    /// Blends a colour over the pixel with the given coverage (0-1), straight alpha.
    void Blend(int x, int y, Color c, float coverage);
    /// Adds light to the pixel (additive, alpha grows with it).
    void Add(int x, int y, Color c, float amount);
    /// Replaces the pixel.
    void Set(int x, int y, Color c);
    Color Get(int x, int y) const;

    /// Fills a shape given by its signed distance in canvas pixels (negative inside), with colour
    /// possibly depending on the position. Only pixels inside the box [x0, x1) x [y0, y1) are visited.
    void FillSdf(const std::function<float(V2)>& sdf, const std::function<Color(V2)>& colour, int x0 = 0,
                 int y0 = 0, int x1 = -1, int y1 = -1);

    /// Rows of bytes R, G, B, A (straight alpha), top row first.
    std::vector<std::uint8_t> ToRgba8() const;

private:
    int w_, h_;
    std::vector<float> px_;
};

// --- signed distances, in the units of the point given (negative inside) ---
float SdCircle(V2 p, float r);
float SdBox(V2 p, float halfW, float halfH, float round = 0.0f);
/// Any simple polygon, points in order.
float SdPolygon(V2 p, const std::vector<V2>& points);
float SdSegment(V2 p, V2 a, V2 b, float halfWidth);
float SdStar5(V2 p, float r, float innerRatio);

/// The signed distance of palette symbol index (0-8) at unit size: the shape fits a circle of radius 1.
float SdSymbol(int symbol, V2 p);

/// Smooth value noise in [0, 1], repeatable for a seed.
float Noise2(float x, float y, std::uint32_t seed);
float Fbm(float x, float y, std::uint32_t seed, int octaves);

Color Mix(Color a, Color b, float t);

/// A well-mixed hash, for stars, sparks and shards scattered the same way every time.
inline std::uint32_t HashU(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
/// HashU as a number in [0, 1].
inline float Hash01(std::uint32_t x) { return static_cast<float>(HashU(x) & 0xffffffu) / 16777215.0f; }
Color Scale(Color c, float k);

}  // namespace vortex::app
