// Rotations of scene objects. Euler angles are in degrees and follow the engine convention of a
// left-handed, y-up world: a rotation by (x, y, z) turns about z first, then x, then y.
#pragma once

#include "platform/math/Vector3.h"

namespace vortex {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Rotation from Euler angles in degrees (z, then x, then y).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

    /// Rotation of angleDeg degrees about axis (any length but zero).
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);

    /// Rotation that turns the forward axis (+z) to forward and keeps up as close to upwards as it can.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

    /// Spherical interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);

    /// Turns from towards to by at most maxDegreesDelta.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    /// Angle between two rotations in degrees, 0 to 180.
    static float Angle(Quaternion a, Quaternion b);

    /// Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;

    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;

    /// True when both describe (nearly) the same rotation.
    bool operator==(Quaternion o) const;
    bool operator!=(Quaternion o) const { return !(*this == o); }
};

constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

}  // namespace vortex
