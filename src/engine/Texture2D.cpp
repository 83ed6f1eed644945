/*
 * Stores a picture as one flat byte buffer and converts between its bytes and Color. The
 * constructor fixes the buffer's length, and Offset turns coordinates into a position within it.
 * Block reads and writes validate the whole block first, then go pixel by pixel through GetPixel
 * and SetPixel.
 */
#include "engine/Texture2D.h"

#include <limits>
#include <stdexcept>

namespace engine {

namespace {
constexpr float kInv255 = 1.0F / 255.0F;
}  // namespace

Texture2D::Texture2D(int width, int height) : m_width(width), m_height(height) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("Texture size must not be negative");
    }
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Dividing back reveals a product that wrapped around: with a 32-bit size_t, 65536 × 65536
    // becomes 0, and 0 / 65536 is not 65536. A zero width is skipped to avoid dividing by it.
    if (width != 0 && count / static_cast<std::size_t>(width) != static_cast<std::size_t>(height)) {
        throw std::invalid_argument("Texture size is too large");
    }
    // The pixel count can fit where the byte count does not, so this has to be tested before the
    // multiplication below.
    if (count > std::numeric_limits<std::size_t>::max() / kBytesPerPixel) {
        throw std::invalid_argument("Texture size is too large");
    }
    m_pixels.assign(count * kBytesPerPixel, 0);
}

// Does no range check, so callers must test the coordinates first. In a texture 10 wide, (3, 2)
// gives (2 * 10 + 3) * 4 = 92.
std::size_t Texture2D::Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
            static_cast<std::size_t>(x)) *
           kBytesPerPixel;
}

// A block of no width or height passes even at the far edge, such as x = 10, w = 0 in a texture 10
// wide. Passing also bounds x + w and y + h by the texture's size, so the callers' loop limits
// cannot overflow.
void Texture2D::CheckBlock(int x, int y, int w, int h) const {
    // Written so that no sum can overflow int.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x > m_width - w || y > m_height - h) {
        throw std::out_of_range("Pixel block lies outside the texture");
    }
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        throw std::out_of_range("Pixel lies outside the texture");
    }
    const std::uint8_t* p = m_pixels.data() + Offset(x, y);
    return {static_cast<float>(p[0]) * kInv255, static_cast<float>(p[1]) * kInv255,
            static_cast<float>(p[2]) * kInv255, static_cast<float>(p[3]) * kInv255};
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        throw std::out_of_range("Pixel lies outside the texture");
    }
    std::uint8_t* p = m_pixels.data() + Offset(x, y);
    p[0] = color.R8();
    p[1] = color.G8();
    p[2] = color.B8();
    p[3] = color.A8();
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int w, int h) const {
    CheckBlock(x, y, w, h);
    std::vector<Color> colors;
    colors.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            colors.push_back(GetPixel(col, row));
        }
    }
    return colors;
}

void Texture2D::SetPixels(int x, int y, int w, int h, std::span<const Color> colors) {
    CheckBlock(x, y, w, h);
    // Checked before the first write, so a mismatch leaves the picture unchanged.
    if (colors.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        throw std::invalid_argument("Pixel block size does not match the colours given");
    }
    std::size_t i = 0;
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            SetPixel(col, row, colors[i++]);
        }
    }
}

void Texture2D::Fill(const Color& color) {
    const std::uint8_t rgba[kBytesPerPixel] = {color.R8(), color.G8(), color.B8(), color.A8()};
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        // The buffer starts on a pixel boundary, so the remainder of i selects the channel.
        m_pixels[i] = rgba[i % kBytesPerPixel];
    }
}

}  // namespace engine
