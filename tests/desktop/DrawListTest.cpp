/*
 * Checks what a DrawList stores for each draw call and what it paints on replay. The first test
 * reads the recorded commands directly: the blend mode chosen and the alpha in force at the call.
 * The second replays a list into a small offscreen frame and compares the pixels with the colors
 * set when each copy was recorded. A texture's color and alpha mods are state of its own, so the
 * order of setting, recording and replaying matters throughout.
 */
#include "desktop/DrawList.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "desktop/OffscreenFrame.h"
#include "desktop/ScreenSizedArt.h"
#include "engine/Color.h"
#include "engine/Texture2D.h"

namespace {

engine::Texture2D Filled(int size, std::uint8_t alpha) {
    engine::Texture2D texture(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            texture.SetPixel(x, y,
                             engine::Color::FromHex(0x285AC8, static_cast<float>(alpha) / 255.0F));
        }
    }
    return texture;
}

// Blending is left out only where a copy covers every pixel it touches with an opaque one.
TEST(DrawListTest, OnlyOpaqueUnscaledUprightCopiesAndFillsSkipTheBlend) {
    const desktop_test::OffscreenFrame frame(64, 64);
    ASSERT_TRUE(frame.Ready()) << frame.Error();
    const SdlTextureHandle opaque = ScreenSizedArt::Upload(frame.Sdl(), Filled(8, 255));
    const SdlTextureHandle clear = ScreenSizedArt::Upload(frame.Sdl(), Filled(8, 128));
    const SDL_FRect same{4, 4, 8, 8};
    const SDL_FRect larger{4, 4, 16, 16};
    struct Case {
        const char* name;
        SDL_Texture* texture;
        const SDL_FRect* target;
        Uint8 alpha;
        double angle;
        SDL_RendererFlip flip;
        SDL_BlendMode expected;
    };
    // The first row is the base case and each later one departs from it in a single respect, so a
    // wrong blend points at the condition that was missed.
    const Case cases[] = {
        {"opaque", opaque.get(), &same, 255, 0.0, SDL_FLIP_NONE, SDL_BLENDMODE_NONE},
        {"faded", opaque.get(), &same, 200, 0.0, SDL_FLIP_NONE, SDL_BLENDMODE_BLEND},
        {"scaled", opaque.get(), &larger, 255, 0.0, SDL_FLIP_NONE, SDL_BLENDMODE_BLEND},
        {"whole target", opaque.get(), nullptr, 255, 0.0, SDL_FLIP_NONE, SDL_BLENDMODE_BLEND},
        {"turned", opaque.get(), &same, 255, 30.0, SDL_FLIP_NONE, SDL_BLENDMODE_BLEND},
        {"mirrored", opaque.get(), &same, 255, 0.0, SDL_FLIP_HORIZONTAL, SDL_BLENDMODE_BLEND},
        {"transparent", clear.get(), &same, 255, 0.0, SDL_FLIP_NONE, SDL_BLENDMODE_BLEND},
    };
    for (const Case& c : cases) {
        DrawList list;
        // Copy takes no alpha argument, so the texture's mod must be set before it. Going back to
        // 255 before the checks shows that the command holds its own value: the faded case must
        // still read 200.
        SDL_SetTextureAlphaMod(c.texture, c.alpha);
        list.Copy(c.texture, nullptr, c.target, c.angle, c.flip);
        SDL_SetTextureAlphaMod(c.texture, 255);
        ASSERT_EQ(list.Commands().size(), 1U);
        EXPECT_EQ(list.Commands()[0].blend, c.expected) << c.name;
        EXPECT_EQ(list.Commands()[0].color.a, c.alpha) << c.name;
    }
    DrawList fills;
    fills.Fill(same, {1, 2, 3, 255});
    // One step short of opaque must already blend.
    fills.Fill(same, {1, 2, 3, 254});
    EXPECT_EQ(fills.Commands()[0].blend, SDL_BLENDMODE_NONE);
    EXPECT_EQ(fills.Commands()[1].blend, SDL_BLENDMODE_BLEND);
}

// A replay draws with the state each call was recorded with, however the texture changed since,
// and leaves the texture as it found it.
TEST(DrawListTest, ReplayUsesTheRecordedStateAndPutsTheTexturesBack) {
    const desktop_test::OffscreenFrame frame(16, 8);
    ASSERT_TRUE(frame.Ready()) << frame.Error();
    const SdlTextureHandle white = ScreenSizedArt::Upload(frame.Sdl(), [] {
        engine::Texture2D texture(8, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                texture.SetPixel(x, y, engine::Color::White());
            }
        }
        return texture;
    }());
    DrawList list;
    list.Clear({0, 0, 0, 255});
    const SDL_FRect left{0, 0, 8, 8};
    const SDL_FRect right{8, 0, 8, 8};
    SDL_SetTextureColorMod(white.get(), 255, 0, 0);
    list.Copy(white.get(), nullptr, &left);
    SDL_SetTextureColorMod(white.get(), 0, 0, 255);
    list.Copy(white.get(), nullptr, &right);
    // Green belongs to neither copy, so it would show in the pixels if the replay used the
    // texture's present color.
    SDL_SetTextureColorMod(white.get(), 0, 255, 0);
    list.Replay(frame.Sdl());
    SdlRenderer reader(frame.Sdl());
    const std::optional<engine::Texture2D> pixels = reader.ReadPixels(16, 8);
    ASSERT_TRUE(pixels);
    const auto rgb = [&](int x) {
        const engine::Color c = pixels->GetPixel(x, 2);
        return std::array<int, 3>{c.R8(), c.G8(), c.B8()};
    };
    // Column 2 lies in the left copy (0 to 7), column 12 in the right one (8 to 15). White times
    // the recorded mod gives the mod itself.
    EXPECT_EQ(rgb(2), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(rgb(12), (std::array<int, 3>{0, 0, 255}));
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetTextureColorMod(white.get(), &r, &g, &b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{0, 255, 0}));
    DrawList again;
    again.Clear({0, 0, 0, 255});
    // Holding only the clear, this list lacks the two copies and must differ.
    EXPECT_FALSE(again == list);
    EXPECT_TRUE(DrawList(list) == list);
}

}  // namespace
