#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Color.h"

namespace engine {

// An RGBA8 picture held in memory. Pixel (0, 0) is the top-left corner: row 0 is the TOP row,
// the first row of a PNG file, and y grows downwards. Pixels() is row-major with no padding,
// four bytes per pixel in the order R, G, B, A (straight, not premultiplied alpha).
class Texture2D final {
  public:
    static constexpr int kBytesPerPixel = 4;

    // An empty texture of 0 × 0 pixels.
    Texture2D() = default;
    // All pixels transparent black. Throws std::invalid_argument for a negative size or one
    // too large to address.
    Texture2D(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width == 0 || m_height == 0; }

    // Throws std::out_of_range outside the texture. Components go through 8 bits each, so a
    // colour reads back rounded to the nearest 1/255.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);

    // The block of w × h pixels whose top-left corner is (x, y), row by row from its top row.
    // Throws std::out_of_range when the block does not lie inside the texture.
    std::vector<Color> GetPixels(int x, int y, int w, int h) const;
    // Writes a block read by GetPixels (same layout); colors must hold exactly w × h entries
    // (std::invalid_argument otherwise).
    void SetPixels(int x, int y, int w, int h, std::span<const Color> colors);

    void Fill(const Color& color);

    // Width × height × 4 bytes, laid out as described above.
    std::span<std::uint8_t> Pixels() { return m_pixels; }
    std::span<const std::uint8_t> Pixels() const { return m_pixels; }

    friend bool operator==(const Texture2D& a, const Texture2D& b) = default;

  private:
    std::size_t Offset(int x, int y) const;
    void CheckBlock(int x, int y, int w, int h) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace engine
