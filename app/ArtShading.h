// Small helpers the picture painters share: clamping and easing, the light every ball and sphere
// is lit by, and a shaded sphere painted into a square of a canvas.
#pragma once

#include "ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace vortex::app::art {

inline constexpr float kPi = 3.14159265f;

inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
inline float SmoothStep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

inline std::function<Color(V2)> Solid(Color k) {
    return [k](V2) { return k; };
}

struct V3 {
    float x, y, z;
};
inline float Dot3(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 Norm3(V3 a) {
    const float l = std::sqrt(Dot3(a, a));
    return {a.x / l, a.y / l, a.z / l};
}
// Light from the top-left, in front: screen x right, y down, z towards the player.
inline const V3 kLight = Norm3({-0.5f, -0.65f, 0.75f});
inline const V3 kHalf = Norm3({kLight.x, kLight.y, kLight.z + 1.0f});

// Rotates p about the unit axis k by angle (Rodrigues).
inline V3 Rotate(V3 p, V3 k, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const V3 kxp{k.y * p.z - k.z * p.y, k.z * p.x - k.x * p.z, k.x * p.y - k.y * p.x};
    const float kdp = Dot3(k, p);
    return {p.x * c + kxp.x * s + k.x * kdp * (1 - c), p.y * c + kxp.y * s + k.y * kdp * (1 - c),
            p.z * c + kxp.z * s + k.z * kdp * (1 - c)};
}

// Lambert plus ambient, a tight specular spot and a soft sheen, and a cool rim of reflected sky.
struct Shade {
    float light, spec, rim;
};
inline Shade ShadeSphere(V3 n) {
    const float diff = std::max(0.0f, Dot3(n, kLight));
    const float h = std::max(0.0f, Dot3(n, kHalf));
    const float spec = std::pow(h, 70.0f) * 0.95f + std::pow(h, 9.0f) * 0.12f;
    const float rim = std::pow(1.0f - n.z, 3.0f) * 0.3f;
    return {0.3f + 0.8f * diff, spec, rim};
}

// Calls pixel(x, y, nx, ny, n, cover) for each pixel of a square of size s that a ball filling it
// covers: (nx, ny) the point on the disc from -1 to 1, n the sphere's surface normal there, cover
// the anti-aliased share of the pixel inside the edge.
template <class Pixel>
void ForEachSpherePixel(int s, Pixel pixel) {
    const float r = static_cast<float>(s) * 0.5f;
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            const float nx = (static_cast<float>(x) + 0.5f - r) / (r - 0.5f);
            const float ny = (static_cast<float>(y) + 0.5f - r) / (r - 0.5f);
            const float d2 = nx * nx + ny * ny;
            const float cover = Clamp01((1.0f - std::sqrt(d2)) * (r - 0.5f) + 0.5f);
            if (cover <= 0.0f) continue;
            const V3 n{nx, ny, std::sqrt(std::max(0.0f, 1.0f - std::min(d2, 1.0f)))};
            pixel(x, y, nx, ny, n, cover);
        }
    }
}

// A shaded sphere filling a canvas square at (ox, oy), size s, with a colour per surface point.
template <class Albedo>
void PaintSphere(ArtCanvas& c, int ox, int oy, int s, Albedo albedo, float gloss = 1.0f) {
    ForEachSpherePixel(s, [&](int x, int y, float nx, float ny, V3 n, float cover) {
        const Shade sh = ShadeSphere(n);
        Color a = albedo(n, nx, ny);
        Color out{a.r * sh.light + sh.spec * gloss + sh.rim * 0.55f, a.g * sh.light + sh.spec * gloss + sh.rim * 0.7f,
                  a.b * sh.light + sh.spec * gloss + sh.rim, a.a};
        out.r = std::min(1.0f, out.r);
        out.g = std::min(1.0f, out.g);
        out.b = std::min(1.0f, out.b);
        c.Blend(ox + x, oy + y, out, cover);
    });
}

}  // namespace vortex::app::art
