// Two-component float vector for screen positions, in pixels of the 1280 x 720 reference screen with
// the origin at the bottom-left corner.
#pragma once

#include <cmath>

namespace vortex {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(Vector2 o) const {
        const float dx = x - o.x, dy = y - o.y;
        return dx * dx + dy * dy < 1e-10f;
    }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

}  // namespace vortex
