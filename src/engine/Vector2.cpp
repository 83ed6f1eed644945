/*
 * Does the arithmetic for two-component float vectors. The compound operators hold the component
 * work, and the binary ones with two operands call them on a by-value copy, so the caller's
 * operands stay unchanged. Length takes the root of SqrLength, and Normalized, Distance and
 * MoveTowards build on it.
 */
#include "engine/Vector2.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/Mathf.h"
#include "engine/Vector3.h"

namespace engine {

Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

float Vector2::Length() const {
    return std::sqrt(SqrLength());
}

Vector2 Vector2::Normalized() const {
    const float length = Length();
    // The cut-off keeps the division away from zero. (3, 4) has length 5 and gives (0.6, 0.8).
    if (length < 1e-5F) {
        return Zero();
    }
    return {x / length, y / length};
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return (a - b).Length();
}

float Vector2::Dot(const Vector2& a, const Vector2& b) {
    return a.x * b.x + a.y * b.y;
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t)};
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vector2 Vector2::Max(const Vector2& a, const Vector2& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

Vector2 Vector2::Scale(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
}

// Steps along the straight line and lands exactly on the target at the end. From (0, 0) to (3, 4)
// with maxDelta 2 the distance is 5 and the result (1.2, 1.6).
Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
    const Vector2 delta = target - current;
    const float distance = delta.Length();
    // The zero test counts when maxDelta is negative: the first test then fails, and the division
    // below would be by zero.
    if (distance <= maxDelta || distance == 0.0F) {
        return target;
    }
    return current + delta / distance * maxDelta;
}

Vector2& Vector2::operator+=(const Vector2& o) {
    x += o.x;
    y += o.y;
    return *this;
}

Vector2& Vector2::operator-=(const Vector2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
}

Vector2& Vector2::operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
}

Vector2& Vector2::operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
}

Vector2 operator+(Vector2 a, const Vector2& b) {
    return a += b;
}

Vector2 operator-(Vector2 a, const Vector2& b) {
    return a -= b;
}

Vector2 operator-(const Vector2& a) {
    return {-a.x, -a.y};
}

Vector2 operator*(Vector2 a, float s) {
    return a *= s;
}

Vector2 operator*(float s, Vector2 a) {
    return a *= s;
}

Vector2 operator/(Vector2 a, float s) {
    return a /= s;
}

bool operator==(const Vector2& a, const Vector2& b) {
    // Compares squares to save the root: 1e-10 is 1e-5 squared. Such equality does not chain, as a
    // can equal b and b equal c while a and c differ.
    return (a - b).SqrLength() < 1e-10F;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << '(' << v.x << ", " << v.y << ')';
}

}  // namespace engine
