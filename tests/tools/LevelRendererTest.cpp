/*
 * Checks the picture drawn for a level by sampling single pixels. Small painted sprites are
 * registered under the names the renderer looks up, so each expected colour can be worked out by
 * hand. The picture has a ring of wall one cell wide, so board cell (x, y) is at picture column x
 * + 1 and row height - y, both times the pixels per cell.
 */
#include "tools/LevelRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AssetLibrary.h"
#include "engine/Color.h"
#include "engine/Sprite.h"

namespace {

using Level = LevelController::Level;
using GridObjectType = LevelController::GridObjectType;
using ::testing::HasSubstr;

struct Rgba {
    int r;
    int g;
    int b;
    int a;
};

// A sprite of side × side pixels, pixelsPerUnit = side / worldSize, filled by paint(x, y).
void Register(const std::string& name, int side, float worldSize,
              const std::function<Rgba(int, int)>& paint) {
    auto texture = std::make_shared<engine::Texture2D>(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Rgba c = paint(x, y);
            texture->SetPixel(
                x, y, engine::Color(c.r / 255.0F, c.g / 255.0F, c.b / 255.0F, c.a / 255.0F));
        }
    }
    // A sprite of side 1 and world size 0.5 gets 2 pixels per unit and so covers half a cell; side
    // 4 and world size 1 gets 4 and fills the cell.
    engine::AssetLibrary::AddSprite(
        name,
        engine::Sprite::Create(texture, {0.5F, 0.5F}, static_cast<float>(side) / worldSize, name));
}

void RegisterSolid(const std::string& name, Rgba colour, int side = 1, float worldSize = 1.0F) {
    Register(name, side, worldSize, [colour](int, int) { return colour; });
}

Rgba PixelAt(const engine::Texture2D& texture, int x, int y) {
    const auto p = texture.Pixels();
    // Four bytes a pixel, row after row: in a picture 10 wide, pixel (4, 2) starts at byte (2 * 10
    // + 4) * 4 = 96.
    const std::size_t at = (static_cast<std::size_t>(y) * texture.Width() + x) * 4;
    return {p[at], p[at + 1], p[at + 2], p[at + 3]};
}

// One step of tolerance a channel lets rounding go either way, as with 127.5 becoming 127 or 128.
MATCHER_P4(IsRgba, r, g, b, a, "") {
    return std::abs(arg.r - r) <= 1 && std::abs(arg.g - g) <= 1 && std::abs(arg.b - b) <= 1 &&
           std::abs(arg.a - a) <= 1;
}

void Add(Level& level, GridObjectType type, std::vector<CellIndex> cells) {
    LevelController::ObjectCache category;
    category.type = type;
    // The count covers all the cells given, so none is left out as past the count.
    category.count = static_cast<int>(cells.size());
    category.SetCachedPositions(std::move(cells));
    level.ObjectsList().push_back(std::move(category));
}

class LevelRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The library is shared by the whole process, so sprites of an earlier test must go first;
        // a leftover could hide a missing one.
        engine::AssetLibrary::Clear();
        RegisterSolid("floor_cell_a", {200, 0, 0, 255});
        RegisterSolid("floor_cell_b", {0, 200, 0, 255});
        // Two pixels a side but still one unit wide, so the wall fills a cell like the floor does.
        RegisterSolid("wall", {0, 0, 200, 255}, 2);
        RegisterSolid("rabbit", {255, 255, 255, 255});
    }
    void TearDown() override { engine::AssetLibrary::Clear(); }
};

TEST_F(LevelRendererTest, DrawsWallsFloorObjectsAndTheRabbitOnTop) {
    // Alpha 128 is about 0.502. Over floor b, (0, 200, 0), that gives red 128 and green 99.6 +
    // 128, about 228.
    RegisterSolid("treasure", {255, 255, 0, 128});
    RegisterSolid("carrot", {0, 0, 0, 255});
    Level level;
    level.SetMatrixSize({3, 2});
    level.SetPlayerStart({0, 1});
    Add(level, GridObjectType::Treasure, {{1, 0}});
    Add(level, GridObjectType::Carrot, {{0, 1}, {7, 7}});  // under the rabbit; off the board

    const engine::Texture2D picture = LevelRenderer::Render(level, 2);
    // The 3 x 2 board grows to 5 x 4 cells with the walls, at 2 pixels a cell.
    ASSERT_EQ(picture.Width(), 5 * 2);
    ASSERT_EQ(picture.Height(), 4 * 2);
    // Picture rows run downwards: the board's top row 1 is picture cell row 1.
    EXPECT_THAT(PixelAt(picture, 0, 0), IsRgba(0, 0, 200, 255));
    EXPECT_THAT(PixelAt(picture, 9, 7), IsRgba(0, 0, 200, 255));
    EXPECT_THAT(PixelAt(picture, 2, 2), IsRgba(255, 255, 255, 255));  // (0, 1): rabbit over carrot
    // The floor follows the parity of x + y: 1 + 1 is even and takes floor a, 2 + 1 is odd and
    // takes floor b.
    EXPECT_THAT(PixelAt(picture, 4, 2), IsRgba(200, 0, 0, 255));      // (1, 1): even, floor a
    EXPECT_THAT(PixelAt(picture, 6, 2), IsRgba(0, 200, 0, 255));      // (2, 1): odd, floor b
    EXPECT_THAT(PixelAt(picture, 2, 4), IsRgba(200, 0, 0, 255));      // (0, 0)
    // (1, 0): half-transparent yellow over floor b.
    EXPECT_THAT(PixelAt(picture, 5, 5), IsRgba(128, 228, 0, 255));
}

TEST_F(LevelRendererTest, ScalesSpritesFromTheirWorldSize) {
    // Left half black, right half white, four pixels a cell.
    Register("rock", 4, 1.0F, [](int x, int) {
        return x < 2 ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
    });
    // Half a cell wide: the floor shows around it.
    RegisterSolid("tree", {0, 0, 0, 255}, 1, 0.5F);
    Level level;
    level.SetMatrixSize({2, 1});
    // A start off the board keeps the rabbit from covering either sprite.
    level.SetPlayerStart({-1, -1});
    Add(level, GridObjectType::Rocks, {{0, 0}});
    Add(level, GridObjectType::Trees, {{1, 0}});

    // Two pixels a cell halve the rock: each picture pixel covers a 2 x 2 block of one colour, so
    // the edge stays sharp. The wall takes pixels 0 and 1, so the rock starts at (2, 2).
    const engine::Texture2D sharp = LevelRenderer::Render(level, 2);
    EXPECT_THAT(PixelAt(sharp, 2, 2), IsRgba(0, 0, 0, 255));
    EXPECT_THAT(PixelAt(sharp, 3, 3), IsRgba(255, 255, 255, 255));
    // Now one pixel covers the whole rock, and black and white must average to about 128; picking
    // a single source pixel would give 0 or 255.
    const engine::Texture2D shrunk = LevelRenderer::Render(level, 1);
    EXPECT_THAT(PixelAt(shrunk, 1, 1), IsRgba(128, 128, 128, 255));

    // The tree's cell starts at pixel (8, 4). The tree is 2 of its 4 pixels wide and centred, so
    // it begins at (9, 5).
    const engine::Texture2D wide = LevelRenderer::Render(level, 4);
    EXPECT_THAT(PixelAt(wide, 8, 4), IsRgba(0, 200, 0, 255));  // the tree's cell edge
    EXPECT_THAT(PixelAt(wide, 9, 5), IsRgba(0, 0, 0, 255));    // its middle
}

TEST_F(LevelRendererTest, NamesAMissingSprite) {
    Level level;
    // SetUp registers no sprite for boots, so drawing them has to fail.
    Add(level, GridObjectType::Boots, {{1, 1}});
    try {
        LevelRenderer::Render(level);
        ADD_FAILURE() << "rendered without the boots";
    } catch (const std::runtime_error& error) {
        // The quotes are part of the match, so the message must give the exact sprite name.
        EXPECT_THAT(error.what(), HasSubstr("\"boots\""));
    }
}

TEST_F(LevelRendererTest, RefusesSizesItCannotDraw) {
    Level level;
    EXPECT_THROW(LevelRenderer::Render(level, 0), std::invalid_argument);
    EXPECT_THROW(LevelRenderer::Render(level, LevelRenderer::kMaxCellPixels + 1),
                 std::invalid_argument);
    // The cell size is left at its default from here on, so it is the board's size that is
    // refused: no columns first, then too many.
    level.SetMatrixSize({0, 4});
    EXPECT_THROW(LevelRenderer::Render(level), std::invalid_argument);
    level.SetMatrixSize({100000, 4});
    EXPECT_THROW(LevelRenderer::Render(level), std::invalid_argument);
}

}  // namespace
