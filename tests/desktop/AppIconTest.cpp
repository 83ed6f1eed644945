/*
 * Draws the application icon at several sizes and checks its pixels rather than comparing with a
 * stored image. The tests cover the tile's outline, the share of coat-coloured pixels, the
 * likeness between two sizes and the accepted size range.
 */
#include "desktop/AppIcon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "desktop/ArtPalette.h"

namespace {

int Alpha(const engine::Texture2D& t, int x, int y) {
    return t.GetPixel(x, y).A8();
}

TEST(AppIconTest, IsARoundedTileWithTheRabbitAtEverySize) {
    for (const int size : {AppIcon::kMinSize, 64, 256}) {
        SCOPED_TRACE(size);
        const engine::Texture2D icon = AppIcon::Draw(size);
        ASSERT_EQ(icon.Width(), size);
        ASSERT_EQ(icon.Height(), size);
        // Rounded corners are clear; the tile is solid from edge to edge along the middle.
        EXPECT_EQ(Alpha(icon, 0, 0), 0);
        EXPECT_EQ(Alpha(icon, size - 1, size - 1), 0);
        EXPECT_EQ(Alpha(icon, size / 2, size / 10), 255);
        EXPECT_EQ(Alpha(icon, size / 10, size / 2), 255);
        const engine::Color body = ArtPalette::RabbitBody();
        // Adds up the differences of the three colour channels, so blended edge pixels further
        // than 0.1 from the coat colour are not counted.
        const auto isCoat = [&](const engine::Color& c) {
            return std::fabs(c.r - body.r) + std::fabs(c.g - body.g) + std::fabs(c.b - body.b) <
                   0.1F;
        };
        int white = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                white += isCoat(icon.GetPixel(x, y)) ? 1 : 0;
            }
        }
        // At size 64 this asks for more than 256 of the 4096 pixels.
        EXPECT_GT(white, size * size / 16) << "the rabbit's coat covers too little of the icon";
    }
}

// Each size is painted, not scaled from another, yet shows the same picture.
TEST(AppIconTest, LargeAndSmallSizesShowTheSamePicture) {
    const engine::Texture2D small = AppIcon::Draw(64);
    const engine::Texture2D large = AppIcon::Draw(256);
    float difference = 0.0F;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            float r = 0.0F;
            float a = 0.0F;
            // Averages the 4 x 4 block of the large icon that covers one pixel of the small one.
            // Red is weighted by alpha, so the colour stored in fully clear pixels has no effect.
            for (int dy = 0; dy < 4; ++dy) {
                for (int dx = 0; dx < 4; ++dx) {
                    const engine::Color c = large.GetPixel(x * 4 + dx, y * 4 + dy);
                    r += c.r * c.a / 16.0F;
                    a += c.a / 16.0F;
                }
            }
            const engine::Color c = small.GetPixel(x, y);
            difference += std::fabs(c.r * c.a - r) + std::fabs(c.a - a);
        }
    }
    // A mean over all 4096 pixels, which tolerates differences along edges but not a shifted or
    // missing shape of any size.
    EXPECT_LT(difference / (64.0F * 64.0F), 0.05F);
}

TEST(AppIconTest, RefusesSizesOutsideItsRange) {
    // Tries the nearest size beyond each limit; kMinSize itself is drawn in the first test, so the
    // lower limit is inclusive.
    for (const int size : {-1, 0, AppIcon::kMinSize - 1, AppIcon::kMaxSize + 1}) {
        EXPECT_THROW(AppIcon::Draw(size), std::invalid_argument) << size;
    }
}

}  // namespace
