/*
 * Checks the texture's pixel store through its three views: single pixels, rectangular blocks and
 * the raw bytes. Colours go in as floats and are kept as bytes, so the tests also fix how values
 * are rounded and clamped. Access outside the texture must throw rather than touch other memory.
 */
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace engine {
namespace {

TEST(Texture2DTest, NewTextureIsTransparentBlackOfTheGivenSize) {
    const Texture2D texture(3, 2);
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_EQ(texture.Pixels().size(), 3U * 2U * 4U);
    EXPECT_EQ(texture.GetPixel(2, 1), Color::Clear());
    EXPECT_TRUE(Texture2D().Empty());
    EXPECT_THROW(Texture2D(-1, 2), std::invalid_argument);
}

// Pixel (x, y) starts at byte (y * width + x) * 4, so (1, 0) is at 4 and (0, 1) at 8. A hex colour
// given no alpha is opaque.
TEST(Texture2DTest, PixelsAreRowMajorRgbaFromTheTopRow) {
    Texture2D texture(2, 2);
    texture.SetPixel(1, 0, Color::FromHex(0x102030, 64.0F / 255.0F));
    texture.SetPixel(0, 1, Color::FromHex(0xA0B0C0));
    const auto bytes = texture.Pixels();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 4, bytes.begin() + 8),
              (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 64}));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 8, bytes.begin() + 12),
              (std::vector<std::uint8_t>{0xA0, 0xB0, 0xC0, 255}));
}

TEST(Texture2DTest, ColoursReadBackRoundedToEightBits) {
    Texture2D texture(1, 1);
    // 0.5 * 255 = 127.5 rounds up to 128 and 63.75 to 64; 1.5 and -0.2 are clamped to 1 and 0.
    texture.SetPixel(0, 0, Color(0.5F, 1.5F, -0.2F, 0.25F));
    EXPECT_EQ(texture.GetPixel(0, 0), Color(128.0F / 255.0F, 1.0F, 0.0F, 64.0F / 255.0F));
}

TEST(Texture2DTest, PixelAccessOutsideThrows) {
    Texture2D texture(2, 3);
    // The sides differ, so a check that swapped width and height would let (2, 0) through.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {2, 0}, {0, 3}}) {
        EXPECT_THROW(texture.GetPixel(x, y), std::out_of_range) << x << "," << y;
        EXPECT_THROW(texture.SetPixel(x, y, Color::White()), std::out_of_range) << x << "," << y;
    }
}

TEST(Texture2DTest, BlocksReadAndWriteRowByRowFromTheirTopRow) {
    Texture2D texture(3, 3);
    // Red holds x and green holds y, so a colour shows which pixel it came from.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            texture.SetPixel(
                x, y, Color(static_cast<float>(x) / 255.0F, static_cast<float>(y) / 255.0F, 0.0F));
        }
    }
    const std::vector<Color> block = texture.GetPixels(1, 1, 2, 2);
    ASSERT_EQ(block.size(), 4U);
    EXPECT_EQ(block[0], texture.GetPixel(1, 1));
    EXPECT_EQ(block[1], texture.GetPixel(2, 1));
    EXPECT_EQ(block[2], texture.GetPixel(1, 2));

    Texture2D copy(2, 2);
    copy.SetPixels(0, 0, 2, 2, block);
    EXPECT_EQ(copy.GetPixel(1, 0), texture.GetPixel(2, 1));
    // An empty block may start just past the last row and column.
    EXPECT_TRUE(texture.GetPixels(3, 3, 0, 0).empty());

    // Starts inside, but a width of 2 from column 2 passes the edge.
    EXPECT_THROW(texture.GetPixels(2, 0, 2, 1), std::out_of_range);
    EXPECT_THROW(texture.GetPixels(0, -1, 1, 1), std::out_of_range);
    EXPECT_THROW(texture.GetPixels(0, 0, 1, -1), std::out_of_range);
    // The area is valid but needs 2 colours and gets 4, hence a different exception.
    EXPECT_THROW(copy.SetPixels(0, 0, 2, 1, block), std::invalid_argument);
}

TEST(Texture2DTest, FillSetsEveryPixel) {
    Texture2D texture(3, 2);
    texture.Fill(Color::FromHex(0x336699, 0.5F));
    for (const Color& c : texture.GetPixels(0, 0, 3, 2)) {
        EXPECT_EQ(c, texture.GetPixel(0, 0));
    }
    // Byte 23 of 24 is the last pixel's alpha.
    EXPECT_EQ(texture.Pixels()[23], 128);
}

}  // namespace
}  // namespace engine
