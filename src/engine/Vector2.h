#pragma once

#include <iosfwd>

namespace engine {

struct Vector3;

// A 2D point or direction in world units (or screen pixels for UI).
struct Vector2 final {
    float x = 0.0F;
    float y = 0.0F;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}
    // Drops z.
    explicit Vector2(const Vector3& v);

    static constexpr Vector2 Zero() { return {0.0F, 0.0F}; }
    static constexpr Vector2 One() { return {1.0F, 1.0F}; }
    static constexpr Vector2 Right() { return {1.0F, 0.0F}; }
    static constexpr Vector2 Up() { return {0.0F, 1.0F}; }

    float Length() const;
    float SqrLength() const { return x * x + y * y; }
    // Unit vector in the same direction; zero for a (near) zero vector.
    Vector2 Normalized() const;

    static float Distance(const Vector2& a, const Vector2& b);
    static float Dot(const Vector2& a, const Vector2& b);
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    static Vector2 Min(const Vector2& a, const Vector2& b);
    static Vector2 Max(const Vector2& a, const Vector2& b);
    static Vector2 Scale(const Vector2& a, const Vector2& b);
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta);

    Vector2& operator+=(const Vector2& o);
    Vector2& operator-=(const Vector2& o);
    Vector2& operator*=(float s);
    Vector2& operator/=(float s);
};

Vector2 operator+(Vector2 a, const Vector2& b);
Vector2 operator-(Vector2 a, const Vector2& b);
Vector2 operator-(const Vector2& a);
Vector2 operator*(Vector2 a, float s);
Vector2 operator*(float s, Vector2 a);
Vector2 operator/(Vector2 a, float s);
// Equal when closer than 1e-5 units, so positions reached by arithmetic compare as expected.
bool operator==(const Vector2& a, const Vector2& b);
std::ostream& operator<<(std::ostream& os, const Vector2& v);

}  // namespace engine
