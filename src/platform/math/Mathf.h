// Scalar helpers shared by the game and the engine: clamping, interpolation, angles, and the
// critically damped smoothing and constant-rate moves that animations and the chain rely on.
#pragma once

#include "platform/math/Vector3.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vortex {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float LerpFloat(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

/// True when a and b differ by less than a tiny relative tolerance.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-37f);
}

/// Wraps an angle in degrees into (-180, 180].
float DeltaAngle(float current, float target);

/// Moves current towards target by at most maxDelta; never overshoots.
float MoveTowards(float current, float target, float maxDelta);

/// Moves a point towards target by at most maxDistanceDelta (world units); never overshoots.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);

/// Critically damped spring towards target. smoothTime is roughly the time to reach it (seconds);
/// currentVelocity is kept by the caller between calls; deltaTime is the frame step (seconds).
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float deltaTime, float maxSpeed = kInfinity);

/// The 3-vector form of SmoothDamp; maxSpeed bounds the length of the velocity.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                   float deltaTime, float maxSpeed = kInfinity);

}  // namespace vortex
