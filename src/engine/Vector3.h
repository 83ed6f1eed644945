/*
 * Declares a three-float value type that can take a Vector2 wherever a Vector3 is expected,
 * through an implicit constructor. The way back is an explicit constructor in Vector2, as it loses
 * z. The members are public and start at 0, and no relation between them is enforced.
 */
#pragma once

#include <iosfwd>

#include "engine/Vector2.h"

namespace engine {

// A point, direction, scale or Euler rotation (degrees) in world space.
struct Vector3 final {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;

    constexpr Vector3() = default;
    // Leaving out zValue places the vector in the z = 0 plane.
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0F)
        : x(xValue), y(yValue), z(zValue) {}
    // z = 0.
    Vector3(
        const Vector2& v);  // NOLINT(google-explicit-constructor): as cheap and lossless as a cast

    static constexpr Vector3 Zero() { return {0.0F, 0.0F, 0.0F}; }
    static constexpr Vector3 One() { return {1.0F, 1.0F, 1.0F}; }

    float Length() const;
    // Needs no root, so it suits comparisons against a squared limit: within 5 units means
    // SqrLength() <= 25.
    float SqrLength() const { return x * x + y * y + z * z; }
    // Gives the zero vector for lengths under 1e-5, so the result does not always have length 1.
    Vector3 Normalized() const;

    static float Distance(const Vector3& a, const Vector3& b);
    static float Dot(const Vector3& a, const Vector3& b);
    static Vector3 Cross(const Vector3& a, const Vector3& b);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 Min(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b);
    static Vector3 Scale(const Vector3& a, const Vector3& b);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);

    Vector3& operator+=(const Vector3& o);
    Vector3& operator-=(const Vector3& o);
    Vector3& operator*=(float s);
    Vector3& operator/=(float s);
};

Vector3 operator+(Vector3 a, const Vector3& b);
Vector3 operator-(Vector3 a, const Vector3& b);
Vector3 operator-(const Vector3& a);
Vector3 operator*(Vector3 a, float s);
Vector3 operator*(float s, Vector3 a);
Vector3 operator/(Vector3 a, float s);
// Equal when closer than 1e-5 units.
bool operator==(const Vector3& a, const Vector3& b);
std::ostream& operator<<(std::ostream& os, const Vector3& v);

}  // namespace engine
