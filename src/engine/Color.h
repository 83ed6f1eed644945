/*
 * Declares a plain RGBA value of four public floats, with named constants, blending, componentwise
 * arithmetic and byte getters. Construction stores its arguments unclamped.
 */
#pragma once

#include <cstdint>
#include <iosfwd>

namespace engine {

// Linear RGBA with components in [0, 1].
struct Color final {
    // A default-constructed colour is opaque white, which leaves another colour unchanged when
    // multiplied with it.
    float r = 1.0F;
    float g = 1.0F;
    float b = 1.0F;
    float a = 1.0F;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0F)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1.0F, 1.0F, 1.0F, 1.0F}; }
    static constexpr Color Black() { return {0.0F, 0.0F, 0.0F, 1.0F}; }
    // The colour is zero as well as the alpha, so halfway to White() is a half-transparent grey,
    // not white.
    static constexpr Color Clear() { return {0.0F, 0.0F, 0.0F, 0.0F}; }
    // From 0xRRGGBB, opaque.
    static Color FromHex(std::uint32_t rgb, float alpha = 1.0F);

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(const Color& a, const Color& b, float t);
    static Color LerpUnclamped(const Color& a, const Color& b, float t);

    // Each component in [0, 255], rounded.
    std::uint8_t R8() const;
    std::uint8_t G8() const;
    std::uint8_t B8() const;
    std::uint8_t A8() const;
};

Color operator*(const Color& a, const Color& b);
// Scales alpha too: White() times 0.5 has alpha 0.5.
Color operator*(const Color& a, float s);
// Equal when every component is within 1e-4.
bool operator==(const Color& a, const Color& b);
std::ostream& operator<<(std::ostream& os, const Color& c);

}  // namespace engine
