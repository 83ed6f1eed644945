/*
 * Builds rotations from Euler angles in degrees, reads the angles back, and composes, inverts and
 * applies rotations. In a product the right-hand factor acts first, so Euler's y * x * z turns
 * about z first, and ToEuler depends on that same order. Nothing here normalizes, so Inverse, a
 * plain conjugate, and Rotate hold only for unit length.
 */
#include "engine/Quaternion.h"

#include <cmath>

#include "engine/Mathf.h"

namespace engine {

namespace {
Quaternion AxisAngle(float ax, float ay, float az, float degrees) {
    const float half = degrees * Mathf::kDeg2Rad * 0.5F;
    const float s = std::sin(half);
    return {ax * s, ay * s, az * s, std::cos(half)};
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 here and becomes 270 below.
    float d = std::fmod(degrees, 360.0F);
    if (d < 0.0F) {
        d += 360.0F;
    }
    // Snap tiny round-off so that 0 does not come back as 359.99998.
    if (d > 359.9995F) {
        d = 0.0F;
    }
    return d;
}
}  // namespace

Quaternion Quaternion::Euler(const Vector3& degrees) {
    return AxisAngle(0, 1, 0, degrees.y) * AxisAngle(1, 0, 0, degrees.x) *
           AxisAngle(0, 0, 1, degrees.z);
}

Vector3 Quaternion::ToEuler() const {
    // Inverse of the y * x * z composition above.
    const float sinX = Mathf::Clamp(2.0F * (w * x - y * z), -1.0F, 1.0F);
    // Without the clamp, round-off slightly past 1 would make asin return NaN.
    const float ex = std::asin(sinX);
    float ey = 0.0F;
    float ez = 0.0F;
    if (std::fabs(sinX) < 0.9999F) {
        ey = std::atan2(2.0F * (x * z + w * y), 1.0F - 2.0F * (x * x + y * y));
        ez = std::atan2(2.0F * (x * y + w * z), 1.0F - 2.0F * (x * x + z * z));
    } else {
        // Near x = 90 or -90 degrees, y and z turn about the same axis, so z stays 0 and y takes
        // the whole turn.
        ey = std::atan2(-2.0F * (x * z - w * y), 1.0F - 2.0F * (y * y + z * z));
    }
    return {Wrap360(ex * Mathf::kRad2Deg), Wrap360(ey * Mathf::kRad2Deg),
            Wrap360(ez * Mathf::kRad2Deg)};
}

Quaternion Quaternion::Inverse() const {
    return {-x, -y, -z, w};
}

Vector3 Quaternion::Rotate(const Vector3& v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0F;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

}  // namespace engine
