/*
 * Builds, blends, scales and compares colours held as four floats. The four byte getters share one
 * helper that clamps, so a component outside [0, 1] passes through blending and multiplication
 * unchanged and is limited only when read as a byte.
 */
#include "engine/Color.h"

#include <cmath>
#include <ostream>

#include "engine/Mathf.h"

namespace engine {

namespace {
std::uint8_t To8(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0F));
}
}  // namespace

// The masks drop bits above the low 24. For example, 0xFF8000 gives 1, about 0.502 and 0.
Color Color::FromHex(std::uint32_t rgb, float alpha) {
    constexpr float kScale = 1.0F / 255.0F;
    return {static_cast<float>((rgb >> 16U) & 0xFFU) * kScale,
            static_cast<float>((rgb >> 8U) & 0xFFU) * kScale,
            static_cast<float>(rgb & 0xFFU) * kScale, alpha};
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {Mathf::LerpUnclamped(a.r, b.r, t), Mathf::LerpUnclamped(a.g, b.g, t),
            Mathf::LerpUnclamped(a.b, b.b, t), Mathf::LerpUnclamped(a.a, b.a, t)};
}

std::uint8_t Color::R8() const {
    return To8(r);
}
std::uint8_t Color::G8() const {
    return To8(g);
}
std::uint8_t Color::B8() const {
    return To8(b);
}
std::uint8_t Color::A8() const {
    return To8(a);
}

Color operator*(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color operator*(const Color& a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

// The tolerance makes equality non-transitive: 0, 0.00008 and 0.00016 match in neighbouring pairs,
// yet the two ends differ.
bool operator==(const Color& a, const Color& b) {
    constexpr float kEps = 1e-4F;
    return std::fabs(a.r - b.r) < kEps && std::fabs(a.g - b.g) < kEps &&
           std::fabs(a.b - b.b) < kEps && std::fabs(a.a - b.a) < kEps;
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace engine
