/*
 * Does the arithmetic for three-component float vectors, along the same lines as Vector2. The
 * compound operators change the left side in place, and the two-operand forms reuse them on a
 * copy. Normalized, Distance and MoveTowards rest on Length, which is the root of SqrLength.
 */
#include "engine/Vector3.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/Mathf.h"

namespace engine {

// z is not listed because its default member initializer already sets it to 0.
Vector3::Vector3(const Vector2& v) : x(v.x), y(v.y) {}

float Vector3::Length() const {
    return std::sqrt(SqrLength());
}

Vector3 Vector3::Normalized() const {
    const float length = Length();
    // Below this length the direction would be mostly rounding noise, and at zero the division
    // would fail to give a number.
    if (length < 1e-5F) {
        return Zero();
    }
    return *this / length;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).Length();
}

float Vector3::Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The order of the operands matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping them
// flips the sign. Parallel vectors give zero.
Vector3 Vector3::Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t),
            Mathf::LerpUnclamped(a.z, b.z, t)};
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vector3 Vector3::Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// Repeated calls arrive without overshooting: from z = 0 to z = 10 with maxDelta 4 the results are
// 4, 8 and then 10, since the last gap of 2 is within the step.
Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 delta = target - current;
    const float distance = delta.Length();
    // With a negative maxDelta only the second test stops a division by zero.
    if (distance <= maxDelta || distance == 0.0F) {
        return target;
    }
    return current + delta / distance * maxDelta;
}

Vector3& Vector3::operator+=(const Vector3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
}

Vector3& Vector3::operator-=(const Vector3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
}

Vector3& Vector3::operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

Vector3& Vector3::operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
}

Vector3 operator+(Vector3 a, const Vector3& b) {
    return a += b;
}

Vector3 operator-(Vector3 a, const Vector3& b) {
    return a -= b;
}

Vector3 operator-(const Vector3& a) {
    return {-a.x, -a.y, -a.z};
}

Vector3 operator*(Vector3 a, float s) {
    return a *= s;
}

Vector3 operator*(float s, Vector3 a) {
    return a *= s;
}

Vector3 operator/(Vector3 a, float s) {
    return a /= s;
}

bool operator==(const Vector3& a, const Vector3& b) {
    // The limit is 1e-5 squared, since the left side is a squared length too.
    return (a - b).SqrLength() < 1e-10F;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace engine
