/*
 * Holds a pair of 32-bit integers with exact arithmetic and equality, and lets it serve as a key
 * in unordered containers through the std::hash specialization. Lengths go through ToVector2 and
 * so come out as floats.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>

#include "engine/Vector2.h"

namespace engine {

// A cell index (x = column, y = row) or an integer offset between cells.
struct Vector2Int final {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(std::int32_t xValue, std::int32_t yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2Int Zero() { return {0, 0}; }
    static constexpr Vector2Int One() { return {1, 1}; }
    static constexpr Vector2Int Right() { return {1, 0}; }
    static constexpr Vector2Int Left() { return {-1, 0}; }
    // Up adds to y, so row numbers grow upwards.
    static constexpr Vector2Int Up() { return {0, 1}; }
    static constexpr Vector2Int Down() { return {0, -1}; }

    // A float holds every integer exactly only up to 16777216 (2 to the 24th); larger components
    // may be rounded.
    Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    float Length() const;
    static float Distance(const Vector2Int& a, const Vector2Int& b);
    static Vector2Int Min(const Vector2Int& a, const Vector2Int& b);
    static Vector2Int Max(const Vector2Int& a, const Vector2Int& b);

    constexpr Vector2Int& operator+=(const Vector2Int& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2Int& operator-=(const Vector2Int& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    friend constexpr Vector2Int operator+(Vector2Int a, const Vector2Int& b) { return a += b; }
    friend constexpr Vector2Int operator-(Vector2Int a, const Vector2Int& b) { return a -= b; }
    friend constexpr Vector2Int operator-(const Vector2Int& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2Int operator*(const Vector2Int& a, std::int32_t s) {
        return {a.x * s, a.y * s};
    }
    // Exact, unlike the tolerance of Vector2, because hashing needs equal keys to give equal
    // hashes.
    friend constexpr bool operator==(const Vector2Int& a, const Vector2Int& b) = default;
};

std::ostream& operator<<(std::ostream& os, const Vector2Int& v);

}  // namespace engine

template <>
struct std::hash<engine::Vector2Int> {
    std::size_t operator()(const engine::Vector2Int& v) const noexcept {
        // x fills the upper 32 bits and y the lower, so two different cells never share a packed
        // value. The casts to unsigned 32 bits stop a negative y from spreading its sign over x:
        // (1, -1) packs to 0x00000001FFFFFFFF.
        const auto packed = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.x)) << 32U) |
                            static_cast<std::uint32_t>(v.y);
        return std::hash<std::uint64_t>{}(packed);
    }
};
