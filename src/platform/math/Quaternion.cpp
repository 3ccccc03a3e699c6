#include "platform/math/Quaternion.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace vortex {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * kDeg2Rad * 0.5f;
    const float hy = yDeg * kDeg2Rad * 0.5f;
    const float hz = zDeg * kDeg2Rad * 0.5f;
    const Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    const Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    const float half = angleDeg * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0.0f) {
        // Looking straight along up: pick any right axis perpendicular to forward.
        r = Cross(Vector3::Forward(), f).Normalized();
        if (r.SqrMagnitude() == 0.0f) r = Vector3::Right();
    }
    const Vector3 u = Cross(f, r);
    // Rotation matrix with columns r, u, f, converted to a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    if (cosTheta > 0.9995f) {
        const Quaternion q(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                           a.w + (b.w - a.w) * t);
        return q.Normalized();
    }
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    return d > 0.999999f ? 0.0f : std::acos(std::min(d, 1.0f)) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w (q × v) + 2 q × (q × v)
    const Vector3 q(x, y, z);
    const Vector3 t = Cross(q, v) * 2.0f;
    return v + t * w + Cross(q, t);
}

bool Quaternion::operator==(Quaternion o) const { return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f; }

static float WrapDegrees(float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0.0f) deg += 360.0f;
    if (deg >= 360.0f) deg -= 360.0f;
    return deg + 0.0f;  // turns -0 into 0
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz, whose matrix has m12 = -sin(x), (m02, m22) = cos(x) (sin y, cos y)
    // and (m10, m11) = cos(x) (sin z, cos z). Near the poles cos(x) is tiny and y and z come from
    // ratios of tiny numbers, so the matrix is formed in double, where float rounding would otherwise
    // turn a pitch of 89.99 degrees into errors of a tenth of a degree. x comes from atan2, not asin,
    // for the same reason.
    const double qx = x, qy = y, qz = z, qw = w;
    const double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (norm < 1e-12) return Vector3::Zero();
    const double a = qx / norm, b = qy / norm, c = qz / norm, d = qw / norm;
    const double sinX = 2.0 * (d * a - b * c);
    const double m02 = 2.0 * (a * c + d * b);
    const double m22 = 1.0 - 2.0 * (a * a + b * b);
    const double cosX = std::sqrt(m02 * m02 + m22 * m22);
    const double toDegrees = 180.0 / 3.14159265358979323846;
    const double ex = std::atan2(sinX, cosX) * toDegrees;
    double ey, ez;
    if (cosX < 1e-9) {
        // Gimbal lock: y and z turn about the same axis, so only their sum is known; fold z into y.
        ey = std::atan2(-2.0 * (a * c - d * b), 1.0 - 2.0 * (b * b + c * c)) * toDegrees;
        ez = 0.0;
    } else {
        ey = std::atan2(m02, m22) * toDegrees;
        ez = std::atan2(2.0 * (a * b + d * c), 1.0 - 2.0 * (a * a + c * c)) * toDegrees;
    }
    return {WrapDegrees(static_cast<float>(ex)), WrapDegrees(static_cast<float>(ey)), WrapDegrees(static_cast<float>(ez))};
}

}  // namespace vortex
