/*
 * Derives shades by blending towards black or white, then puts back the source colour's alpha,
 * which the blend may change.
 */
#include "desktop/ArtPalette.h"

using engine::Color;

Color ArtPalette::Hex(std::uint32_t rgb, float alpha) {
    return Color::FromHex(rgb, alpha);
}

Color ArtPalette::Darker(const Color& color, float amount) {
    return Color::Lerp(color, Color::Black(), amount).WithAlpha(color.a);
}

Color ArtPalette::Lighter(const Color& color, float amount) {
    return Color::Lerp(color, Color::White(), amount).WithAlpha(color.a);
}
