#pragma once

#include "engine/Vector3.h"

namespace engine {

// A rotation. Euler angles are in degrees, applied about z, then x, then y.
struct Quaternion final {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    float w = 1.0F;

    static constexpr Quaternion Identity() { return {0.0F, 0.0F, 0.0F, 1.0F}; }
    static Quaternion Euler(const Vector3& degrees);
    Vector3 ToEuler() const;
    Quaternion Inverse() const;
    Vector3 Rotate(const Vector3& v) const;
};

Quaternion operator*(const Quaternion& a, const Quaternion& b);

}  // namespace engine
