/*
 * Checks the game's pictures as ArtLibrary registers, draws, caches and repaints them. The fixture
 * fills the static AssetLibrary once for the whole suite, and the tests look sprites up there by
 * name and compare pixels, outlines or sizes. Tests that involve a cache use a temporary folder
 * and open a new AssetCache for each simulated run, so a picture can only come back as a hit if an
 * earlier Save wrote it. A test that clears the library must register the pictures again before it
 * ends, because later tests share it.
 */
#include "desktop/ArtLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop/AssetCache.h"
#include "engine/AssetLibrary.h"
#include "engine/Png.h"
#include "engine/TempFolder.h"

namespace {

// The full set of picture names, 45 in all. Its size is also compared with what DrawAll returns
// and used as the hit count of a warm cache, so a picture added to the library has to be added
// here too.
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
                                         "button_destructive",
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

// Pixels are four bytes each, row by row, with alpha last: in a texture 128 wide, pixel (2, 1) has
// its alpha at byte (128 + 2) * 4 + 3 = 523. Alpha of 128 or more counts as opaque, which gives
// soft edges a definite side. The caller keeps x and y inside the texture.
bool Opaque(const engine::Texture2D& t, int x, int y) {
    return t.Pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(t.Width()) +
                       static_cast<std::size_t>(x)) *
                          4U +
                      3U] >= 128U;
}

class ArtLibraryTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, not before each one, so changes a test makes
    // to the library stay visible to the next.
    static void SetUpTestSuite() {
        engine::AssetLibrary::Clear();
        ArtLibrary::RegisterAll();
    }
    static void TearDownTestSuite() { engine::AssetLibrary::Clear(); }

    // For registered names only, as neither the sprite nor its texture is checked for null. Don't
    // use the returned reference after a Clear.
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
        // Packs each pixel into one number, so bytes 1, 2, 3, 255 become 0x010203FF, and stops as
        // soon as three different ones are found. Alpha is part of the number, so a transparent
        // pixel counts as a colour of its own.
        for (std::size_t i = 0; i < pixels.size() && colours.size() < 3; i += 4) {
            colours.insert(static_cast<std::uint32_t>(pixels[i]) << 24U |
                           static_cast<std::uint32_t>(pixels[i + 1]) << 16U |
                           static_cast<std::uint32_t>(pixels[i + 2]) << 8U | pixels[i + 3]);
        }
        EXPECT_GE(colours.size(), 3U) << "a flat picture";
    }
    // The loop above proves that each listed name exists; the equal count then rules out a drawn
    // picture missing from the list.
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
    // The floor sprite is two cells each way at 64 pixels per cell, laid like a chequerboard: cell
    // a sits at (0, 0) and again diagonally at (64, 64), with cell b beside it at (64, 0).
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
        // Starting at i + 1 compares each pair once and never a wolf with itself: three pairs for
        // three wolves.
        for (std::size_t j = i + 1; j < wolves.size(); ++j) {
            const auto& a = TextureOf(wolves[i]);
            const auto& b = TextureOf(wolves[j]);
            ASSERT_EQ(a.Width(), b.Width());
            int differing = 0;
            int covered = 0;
            for (int y = 0; y < a.Height(); ++y) {
                for (int x = 0; x < a.Width(); ++x) {
                    // Only opacity is compared, so two wolves with the same outline in different
                    // colours would score no difference at all.
                    differing += Opaque(a, x, y) != Opaque(b, x, y) ? 1 : 0;
                    covered += Opaque(a, x, y) || Opaque(b, x, y) ? 1 : 0;
                }
            }
            // The outlines must differ in more than 15% of the pixels that either wolf covers:
            // with 1000 covered, 151 differing pass and 150 fail. Multiplying out keeps this in
            // whole numbers, and two blank pictures fail because 0 is not greater than 0.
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
            // The alpha test leaves out transparent pixels, whose colour may well be black without
            // being seen. A colour of (0.1, 0.1, 0.2) sums to 0.4 and counts as dark.
            if (c.a > 0.9F && c.r + c.g + c.b < 0.6F) {
                (x < rabbit.Width() / 2 ? darkLeft : darkRight) += 1;
            }
        }
    }
    // More than ten dark pixels are asked for, so a few stray ones can't stand in for the eye.
    EXPECT_GT(darkLeft, 10);
    EXPECT_EQ(darkRight, 0);
}

TEST_F(ArtLibraryTest, TheCacheHandsBackTheSamePicturesColdAndWarmEachWhenFirstAskedFor) {
    const engine_test::TempFolder folder;
    // The first round starts with an empty folder and must hit nothing; the second opens the file
    // saved by the first and must hit once per picture.
    for (const int expectedHits : {0, static_cast<int>(kNames.size())}) {
        SCOPED_TRACE(expectedHits);
        engine::AssetLibrary::Clear();
        const auto cache = std::make_shared<AssetCache>(folder.Path(), "art", "test");
        ArtLibrary::RegisterAll(cache);
        EXPECT_EQ(cache->Hits(), 0) << "nothing is read before it is asked for";
        // DrawAll gives freshly drawn pictures to compare with, so a cached copy that differs in a
        // single pixel fails.
        for (const engine::Sprite& drawn : ArtLibrary::DrawAll()) {
            SCOPED_TRACE(drawn.name);
            const auto cached = engine::AssetLibrary::GetSprite(drawn.name);
            ASSERT_NE(cached, nullptr);
            EXPECT_EQ(*cached->texture, *drawn.texture);
            EXPECT_EQ(cached->WorldSize(), drawn.WorldSize());
            // Asking again must return the very same sprite, not an equal copy.
            EXPECT_EQ(engine::AssetLibrary::GetSprite(drawn.name), cached) << "made once";
        }
        // Without this Save the second round would find no file and get no hits.
        cache->Save();
        EXPECT_EQ(cache->Hits(), expectedHits);
    }
    // A picture first asked for once the cache is gone is drawn without it.
    engine::AssetLibrary::Clear();
    // The shared pointer is a temporary, so the test itself holds no owner of the cache once this
    // statement ends.
    ArtLibrary::RegisterAll(std::make_shared<AssetCache>(folder.Path(), "art", "test"));
    const auto rabbit = engine::AssetLibrary::GetSprite("rabbit");
    ASSERT_NE(rabbit, nullptr);
    EXPECT_EQ(*rabbit->texture, *ArtLibrary::Paint("rabbit"));
    // Puts the library back to its cacheless state, since the suite's setup won't run again for
    // the tests that follow.
    engine::AssetLibrary::Clear();
    ArtLibrary::RegisterAll();
}

// A start at another window size paints the pictures at other sizes; the cache keeps those of
// the run before as well, so a start at the first size again paints nothing.
TEST_F(ArtLibraryTest, AStartAtAnotherSizeKeepsThePicturesOfTheRunBefore) {
    const engine_test::TempFolder folder;
    const engine::Sprite& rabbit = *engine::AssetLibrary::GetSprite("rabbit");
    // Stands for one start of the game: opens the cache anew, repaints the rabbit at each side
    // length, checks the result against an uncached repaint, saves, and returns how many pictures
    // were read back.
    const auto run = [&](const std::vector<int>& sides) {
        AssetCache cache(folder.Path(), "art", "test");
        for (const int side : sides) {
            const auto painted = ArtLibrary::RepaintCached(rabbit, {side, side}, cache);
            EXPECT_EQ(painted, ArtLibrary::Repaint(rabbit, {side, side})) << side;
        }
        cache.Save();
        return cache.Hits();
    };
    EXPECT_EQ(run({40}), 0);
    EXPECT_EQ(run({75}), 0);
    // One hit comes from each earlier run. The second run never asked for 40, so its Save must
    // have carried that entry over for this to reach 2.
    EXPECT_EQ(run({40, 75}), 2);
}

// Average alpha as a share from 0 to 1, so soft edge pixels count in part: one full and one clear
// pixel give 0.5. The texture must not be empty, as the sum is divided by its area.
float Coverage(const engine::Texture2D& t) {
    float sum = 0.0F;
    for (std::size_t i = 3; i < t.Pixels().size(); i += 4) {
        sum += static_cast<float>(t.Pixels()[i]) / 255.0F;
    }
    return sum / static_cast<float>(t.Width() * t.Height());
}

// Each picture painted at about half its size (odd sizes included) is the same figure: it
// covers the same share of its square, nothing cut off at the edges nor left out.
TEST_F(ArtLibraryTest, EveryPictureRepaintsAtTheSizeItIsShownAt) {
    for (const std::string& name : kNames) {
        SCOPED_TRACE(name);
        const engine::Sprite& sprite = *engine::AssetLibrary::GetSprite(name);
        const engine::Texture2D& design = *sprite.texture;
        // Multiplies before dividing, in whole numbers, so a 128 x 128 design becomes 70 x 69. The
        // extra 1 on the width makes a square design slightly uneven, which would show up width
        // and height being swapped.
        const PixelPainter::Size size{design.Width() * 27 / 50 + 1, design.Height() * 27 / 50};
        const std::optional<engine::Texture2D> painted = ArtLibrary::Repaint(sprite, size);
        ASSERT_TRUE(painted.has_value());
        EXPECT_EQ(painted->Width(), size.width);
        EXPECT_EQ(painted->Height(), size.height);
        // Allows for different edge smoothing at the smaller size: a design covering 0.50 of its
        // square may come out anywhere from 0.46 to 0.54.
        EXPECT_NEAR(Coverage(*painted), Coverage(design), 0.04F);
        EXPECT_EQ(ArtLibrary::Paint(name), design) << "at its own size it is the same picture";
    }
    EXPECT_FALSE(ArtLibrary::Paint("no_such_picture", {32, 32}));
}

TEST_F(ArtLibraryTest, PicturesPaintedAtASizeAreCachedPerSize) {
    const engine_test::TempFolder folder;
    const auto rabbit = engine::AssetLibrary::GetSprite("rabbit");
    // Two of the sizes share the width 61, so a cache that told entries apart by width alone would
    // mix them up.
    const std::vector<PixelPainter::Size> sizes = {{61, 61}, {96, 96}, {61, 40}};
    for (const int expectedHits : {0, static_cast<int>(sizes.size())}) {
        AssetCache cache(folder.Path(), "art", "test");
        for (const PixelPainter::Size size : sizes) {
            EXPECT_EQ(ArtLibrary::RepaintCached(*rabbit, size, cache),
                      ArtLibrary::Repaint(*rabbit, size));
        }
        engine::Sprite renamed = *rabbit;
        renamed.name = "my_rabbit";
        // The pixels are still the rabbit's, but the library has no picture of this name, so
        // nothing comes back, and the hit count below must not be changed by the attempt.
        EXPECT_FALSE(ArtLibrary::RepaintCached(renamed, {61, 61}, cache));
        EXPECT_EQ(cache.Hits(), expectedHits);
        cache.Save();
    }
}

TEST_F(ArtLibraryTest, RepaintsOnlyItsOwnPictures) {
    const auto rabbit = engine::AssetLibrary::GetSprite("rabbit");
    // Each copy changes just one property, the scale, the cut-out or the name, so each of them is
    // shown to be enough on its own for a refusal.
    engine::Sprite rescaled = *rabbit;
    rescaled.pixelsPerUnit = 100.0F;
    engine::Sprite cut = *rabbit;
    cut.rect = {0.0F, 0.0F, 64.0F, 64.0F};
    engine::Sprite renamed = *rabbit;
    renamed.name = "my_rabbit";
    for (const engine::Sprite& other : {rescaled, cut, renamed}) {
        EXPECT_FALSE(ArtLibrary::Repaint(other, {64, 64}));
        EXPECT_FALSE(ArtLibrary::Round(other));
    }
    EXPECT_TRUE(ArtLibrary::Repaint(*rabbit, {64, 64}));
    EXPECT_TRUE(ArtLibrary::Round(*engine::AssetLibrary::GetSprite("glow")));
    // Being one of the library's own pictures isn't enough to be round: the rabbit can be
    // repainted and still gets no here.
    EXPECT_FALSE(ArtLibrary::Round(*rabbit));
}

// Set MEADOWDASH_ART_SHEET to write every picture to <build dir>/art_sheet.png for a look.
TEST(ArtSheet, WritesTheContactSheetOnRequest) {
    if (std::getenv("MEADOWDASH_ART_SHEET") == nullptr) {
        GTEST_SKIP() << "MEADOWDASH_ART_SHEET not set";
    }
    // This is a plain TEST outside the fixture, so the suite's setup doesn't fill the library for
    // it.
    const engine::Texture2D sheet = ArtLibrary::RenderSheet();
    // Rounds up so that a partly filled last row counts: with 8 columns, for example, 45 pictures
    // need (45 + 7) / 8 = 6 rows.
    const int rows = (static_cast<int>(kNames.size()) + ArtLibrary::kSheetColumns - 1) /
                     ArtLibrary::kSheetColumns;
    EXPECT_EQ(sheet.Height(), rows * ArtLibrary::kSheetCell);
    EXPECT_TRUE(engine::Png::WriteFile(
        std::filesystem::path(MEADOWDASH_BINARY_DIR) / "art_sheet.png", sheet));
}

}  // namespace
