#include "desktop/ArtLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "desktop/AssetCache.h"
#include "engine/AssetLibrary.h"
#include "engine/Png.h"
#include "engine/TempFolder.h"

namespace {

const std::vector<std::string> kNames = {"rabbit",
                                         "wolf_easy",
                                         "wolf_medium",
                                         "wolf_hard",
                                         "carrot",
                                         "carrot_gold",
                                         "treasure",
                                         "meat",
                                         "boots",
                                         "cave",
                                         "tree",
                                         "rock",
                                         "wall",
                                         "glow",
                                         "indicator_chase",
                                         "bar_back",
                                         "bar_fill",
                                         "floor",
                                         "floor_cell_a",
                                         "floor_cell_b",
                                         "button_primary",
                                         "button_secondary",
                                         "button_round_primary",
                                         "button_round_secondary",
                                         "panel",
                                         "joystick_base",
                                         "joystick_knob",
                                         "lock",
                                         "icon_sound_on",
                                         "icon_sound_off",
                                         "icon_pause",
                                         "icon_play",
                                         "icon_back",
                                         "icon_restart",
                                         "icon_home",
                                         "icon_close",
                                         "icon_star",
                                         "icon_star_empty",
                                         "icon_clock",
                                         "icon_heart",
                                         "icon_trophy",
                                         "icon_share",
                                         "icon_video",
                                         "icon_settings"};

bool Opaque(const engine::Texture2D& t, int x, int y) {
    return t.Pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(t.Width()) +
                       static_cast<std::size_t>(x)) *
                          4U +
                      3U] >= 128U;
}

class ArtLibraryTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::AssetLibrary::Clear();
        ArtLibrary::RegisterAll();
    }
    static void TearDownTestSuite() { engine::AssetLibrary::Clear(); }

    static const engine::Texture2D& TextureOf(const std::string& name) {
        return *engine::AssetLibrary::GetSprite(name)->texture;
    }
};

TEST_F(ArtLibraryTest, EveryNamedPictureIsRegisteredAndDrawn) {
    for (const std::string& name : kNames) {
        SCOPED_TRACE(name);
        const auto sprite = engine::AssetLibrary::GetSprite(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name, name);
        ASSERT_NE(sprite->texture, nullptr);
        ASSERT_FALSE(sprite->texture->Empty());
        const auto pixels = sprite->texture->Pixels();
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i < pixels.size() && colours.size() < 3; i += 4) {
            colours.insert(static_cast<std::uint32_t>(pixels[i]) << 24U |
                           static_cast<std::uint32_t>(pixels[i + 1]) << 16U |
                           static_cast<std::uint32_t>(pixels[i + 2]) << 8U | pixels[i + 3]);
        }
        EXPECT_GE(colours.size(), 3U) << "a flat picture";
    }
    EXPECT_EQ(ArtLibrary::DrawAll().size(), kNames.size()) << "a picture the test does not know";
}

TEST_F(ArtLibraryTest, BoardPicturesAreOneCellWideAndTheFloorTilesByCell) {
    for (const char* name : {"rabbit", "wolf_hard", "carrot", "treasure", "cave", "wall"}) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(engine::AssetLibrary::GetSprite(name)->WorldSize().x, 1.0F);
    }
    const auto floor = engine::AssetLibrary::GetSprite("floor");
    EXPECT_EQ(floor->WorldSize(), engine::Vector2(2.0F, 2.0F));
    const auto& tile = *floor->texture;
    const auto& a = TextureOf("floor_cell_a");
    const auto& b = TextureOf("floor_cell_b");
    EXPECT_EQ(tile.GetPixels(0, 0, 64, 64), a.GetPixels(0, 0, 64, 64));
    EXPECT_EQ(tile.GetPixels(64, 64, 64, 64), a.GetPixels(0, 0, 64, 64));
    EXPECT_EQ(tile.GetPixels(64, 0, 64, 64), b.GetPixels(0, 0, 64, 64));
    // Edges are plain ground, so neighbouring tiles meet without seams.
    EXPECT_EQ(a.GetPixel(0, 0), a.GetPixel(63, 63));
    EXPECT_EQ(a.GetPixel(0, 0).A8(), 255);
}

TEST_F(ArtLibraryTest, WolvesDifferInSilhouetteNotJustShade) {
    const std::vector<std::string> wolves = {"wolf_easy", "wolf_medium", "wolf_hard"};
    for (std::size_t i = 0; i < wolves.size(); ++i) {
        for (std::size_t j = i + 1; j < wolves.size(); ++j) {
            const auto& a = TextureOf(wolves[i]);
            const auto& b = TextureOf(wolves[j]);
            ASSERT_EQ(a.Width(), b.Width());
            int differing = 0;
            int covered = 0;
            for (int y = 0; y < a.Height(); ++y) {
                for (int x = 0; x < a.Width(); ++x) {
                    differing += Opaque(a, x, y) != Opaque(b, x, y) ? 1 : 0;
                    covered += Opaque(a, x, y) || Opaque(b, x, y) ? 1 : 0;
                }
            }
            EXPECT_GT(differing * 100, covered * 15) << wolves[i] << " vs " << wolves[j];
        }
    }
}

TEST_F(ArtLibraryTest, RabbitFacesLeft) {
    // The head, eye and nose are on the left: the left half holds the darkest pixels (the eye).
    const auto& rabbit = TextureOf("rabbit");
    int darkLeft = 0;
    int darkRight = 0;
    for (int y = 0; y < rabbit.Height(); ++y) {
        for (int x = 0; x < rabbit.Width(); ++x) {
            const engine::Color c = rabbit.GetPixel(x, y);
            if (c.a > 0.9F && c.r + c.g + c.b < 0.6F) {
                (x < rabbit.Width() / 2 ? darkLeft : darkRight) += 1;
            }
        }
    }
    EXPECT_GT(darkLeft, 10);
    EXPECT_EQ(darkRight, 0);
}

TEST_F(ArtLibraryTest, TheCacheHandsBackTheSamePicturesColdAndWarm) {
    const engine_test::TempFolder folder;
    for (const int expectedHits : {0, static_cast<int>(kNames.size())}) {
        SCOPED_TRACE(expectedHits);
        engine::AssetLibrary::Clear();
        AssetCache cache(folder.Path(), "art", "test");
        ArtLibrary::RegisterAll(cache);
        cache.Save();
        EXPECT_EQ(cache.Hits(), expectedHits);
        for (const engine::Sprite& drawn : ArtLibrary::DrawAll()) {
            SCOPED_TRACE(drawn.name);
            const auto cached = engine::AssetLibrary::GetSprite(drawn.name);
            ASSERT_NE(cached, nullptr);
            EXPECT_EQ(*cached->texture, *drawn.texture);
            EXPECT_EQ(cached->WorldSize(), drawn.WorldSize());
        }
    }
    engine::AssetLibrary::Clear();
    ArtLibrary::RegisterAll();
}

// Set MEADOWDASH_ART_SHEET to write every picture to <build dir>/art_sheet.png for a look.
TEST(ArtSheet, WritesTheContactSheetOnRequest) {
    if (std::getenv("MEADOWDASH_ART_SHEET") == nullptr) {
        GTEST_SKIP() << "MEADOWDASH_ART_SHEET not set";
    }
    const engine::Texture2D sheet = ArtLibrary::RenderSheet();
    const int rows = (static_cast<int>(kNames.size()) + ArtLibrary::kSheetColumns - 1) /
                     ArtLibrary::kSheetColumns;
    EXPECT_EQ(sheet.Height(), rows * ArtLibrary::kSheetCell);
    EXPECT_TRUE(engine::Png::WriteFile(
        std::filesystem::path(MEADOWDASH_BINARY_DIR) / "art_sheet.png", sheet));
}

}  // namespace
