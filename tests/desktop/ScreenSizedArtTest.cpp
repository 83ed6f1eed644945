#include "desktop/ScreenSizedArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "desktop/OffscreenFrame.h"
#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace {

// A 2 × 2 picture: red, green on top; blue, half-clear white below.
engine::Texture2D Quad() {
    engine::Texture2D t(2, 2);
    t.SetPixel(0, 0, engine::Color(1.0F, 0.0F, 0.0F, 1.0F));
    t.SetPixel(1, 0, engine::Color(0.0F, 1.0F, 0.0F, 1.0F));
    t.SetPixel(0, 1, engine::Color(0.0F, 0.0F, 1.0F, 1.0F));
    t.SetPixel(1, 1, engine::Color(1.0F, 1.0F, 1.0F, 0.5F));
    return t;
}

TEST(ScreenSizedArt, MirrorsAndTintsPixelsAsTheRendererWould) {
    const engine::Texture2D quad = Quad();
    struct Case {
        SDL_RendererFlip flip;
        int topLeftFromX;
        int topLeftFromY;
    };
    for (const Case& c : std::vector<Case>{
             {SDL_FLIP_NONE, 0, 0},
             {SDL_FLIP_HORIZONTAL, 1, 0},
             {SDL_FLIP_VERTICAL, 0, 1},
             {static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL), 1, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.flip));
        const engine::Texture2D mirrored = ScreenSizedArt::Mirrored(quad, c.flip);
        EXPECT_EQ(mirrored.GetPixel(0, 0), quad.GetPixel(c.topLeftFromX, c.topLeftFromY));
        EXPECT_EQ(mirrored.GetPixel(1, 1), quad.GetPixel(1 - c.topLeftFromX, 1 - c.topLeftFromY));
    }
    const engine::Texture2D tinted = ScreenSizedArt::Tinted(quad, {255, 128, 0, 128});
    EXPECT_EQ(tinted.Pixels()[0], 255);      // red stays
    EXPECT_EQ(tinted.Pixels()[3], 128);      // opaque becomes half clear
    EXPECT_EQ(tinted.Pixels()[4 + 1], 128);  // green halves
    EXPECT_EQ(tinted.Pixels()[8 + 2], 0);    // blue goes
    EXPECT_EQ(tinted.Pixels()[12 + 3], 64);  // half clear becomes a quarter
}

class ScreenSizedArtCache : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_frame.Ready()) << m_frame.Error();
        m_art = std::make_unique<ScreenSizedArt>(
            m_frame.Sdl(),
            [this](const engine::Sprite& sprite,
                   PixelPainter::Size size) -> std::optional<engine::Texture2D> {
                ++painted;
                if (sprite.name != "known") {
                    return std::nullopt;
                }
                return engine::Texture2D(size.width, size.height);
            },
            AnimationStandIns());
    }
    // The fixture tests the stand-ins; the game's own cache leaves them off.
    virtual bool AnimationStandIns() const { return true; }
    // The cache's textures go before the renderer that made them.
    void TearDown() override { m_art.reset(); }

    SDL_Texture* Find(const engine::Sprite& sprite, int size, const SDL_Color& tint = kWhite) {
        return m_art->Find(sprite, size, size, SDL_FLIP_NONE, tint, nullptr);
    }

    static constexpr SDL_Color kWhite{255, 255, 255, 255};
    const engine::Sprite known = engine::Sprite::Create(
        std::make_shared<const engine::Texture2D>(Quad()), {0.5F, 0.5F}, 100.0F, "known");
    int painted = 0;
    std::unique_ptr<ScreenSizedArt> m_art;

  private:
    desktop_test::OffscreenFrame m_frame{64, 64};
};

TEST_F(ScreenSizedArtCache, PaintsEachSizeOnceAndAsksOnceAboutAPictureItCannotPaint) {
    SDL_Texture* first = Find(known, 40);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Find(known, 40), first);
    EXPECT_NE(Find(known, 41), nullptr);
    // A tint is a new upload; the painted pixels were let go, so they are asked for again.
    EXPECT_NE(Find(known, 40, {255, 0, 0, 255}), nullptr);
    EXPECT_EQ(painted, 3);
    // At its own size the sprite's texture serves; the painter is not asked.
    EXPECT_NE(Find(known, 2), nullptr);
    EXPECT_EQ(painted, 3);
    // A texture the caller already holds for the sprite serves untinted and unmirrored, with no
    // copy (any texture stands in for it here).
    SDL_Texture* const uploaded = first;
    const std::size_t uploads = m_art->Uploads();
    EXPECT_EQ(m_art->Find(known, 2, 2, SDL_FLIP_NONE, kWhite, uploaded), uploaded);
    EXPECT_NE(m_art->Find(known, 2, 2, SDL_FLIP_NONE, {255, 0, 0, 255}, uploaded), uploaded);
    EXPECT_NE(m_art->Find(known, 2, 2, SDL_FLIP_HORIZONTAL, kWhite, uploaded), uploaded);
    EXPECT_EQ(m_art->Uploads(), uploads + 2);

    const engine::Sprite unknown = engine::Sprite::Create(
        std::make_shared<const engine::Texture2D>(Quad()), {0.5F, 0.5F}, 100.0F, "unknown");
    EXPECT_EQ(Find(unknown, 40), nullptr);
    EXPECT_EQ(Find(unknown, 40), nullptr);
    EXPECT_EQ(painted, 4);
}

// The texture's colour and alpha modulation as 0xRRGGBBAA.
std::uint32_t Modulation(SDL_Texture* texture) {
    SDL_Color c{};
    SDL_GetTextureColorMod(texture, &c.r, &c.g, &c.b);
    SDL_GetTextureAlphaMod(texture, &c.a);
    return (std::uint32_t{c.r} << 24U) | (std::uint32_t{c.g} << 16U) | (std::uint32_t{c.b} << 8U) |
           c.a;
}
constexpr std::uint32_t kUnmodulated = 0xFFFFFFFFU;

// A fade changes the tint every frame: after its first two steps a small picture is drawn
// from copies of the tint rounded to a step, kept for the next time round, and a large one
// from its untinted copy, modulated, instead of uploading one copy a step. The tint a fade
// stops at gets its own copy once it has held for a few frames.
TEST_F(ScreenSizedArtCache, AFadeIsDrawnFromRoundedStepsOrByModulationAndItsLastTintIsBaked) {
    for (const int size : {40, 300}) {
        SCOPED_TRACE(size);
        const bool small = size * size <= ScreenSizedArt::kSmallPixels;
        // Long enough after the last case that the picture is no longer animating.
        for (std::uint64_t frame = 0; frame <= ScreenSizedArt::kAnimationGap; ++frame) {
            m_art->EndFrame();
        }
        SDL_Texture* plain = Find(known, size);
        m_art->EndFrame();
        std::vector<SDL_Texture*> steps;
        for (Uint8 alpha = 21; alpha <= 121; alpha += 20) {
            Find(known, size);
            steps.push_back(Find(known, size, {255, 255, 255, alpha}));
            const bool baked = steps.size() <= 2 || small;
            EXPECT_EQ(Modulation(steps.back()), baked ? kUnmodulated : 0xFFFFFF00U | alpha)
                << static_cast<int>(alpha);
            EXPECT_EQ(steps.back() == plain, !baked);
            m_art->EndFrame();
        }
        const std::size_t uploads = m_art->Uploads();
        // Going round again: a small picture's rounded steps are all there.
        for (Uint8 alpha = 59; alpha <= 119; alpha += 20) {
            Find(known, size);
            Find(known, size, {255, 255, 255, alpha});
            m_art->EndFrame();
        }
        EXPECT_EQ(m_art->Uploads(), uploads);
        // Held at a tint: baked once it has held, and that copy answered from then on.
        const SDL_Color last{255, 255, 255, 121};
        for (std::uint64_t frame = 1; frame < ScreenSizedArt::kSteadyFrames; ++frame) {
            Find(known, size, last);
            m_art->EndFrame();
        }
        SDL_Texture* baked = Find(known, size, last);
        EXPECT_NE(baked, plain);
        EXPECT_EQ(Modulation(baked), kUnmodulated);
        m_art->EndFrame();
        EXPECT_EQ(Find(known, size, last), baked);
        // The plain copy, modulated a moment ago, is drawn unmodulated again.
        EXPECT_EQ(Modulation(Find(known, size)), kUnmodulated);
        m_art->EndFrame();
    }
}

// A picture growing a pixel a frame is painted at its first two sizes; after that each new size
// within a few per cent of a painted one is drawn from it (scaled by the caller), and the size
// it stops at is painted once it has held for a few frames.
TEST_F(ScreenSizedArtCache, APictureChangingSizeFrameAfterFrameIsDrawnFromANearSize) {
    std::vector<SDL_Texture*> drawn;
    for (int size = 40; size <= 42; ++size) {
        drawn.push_back(Find(known, size));
        m_art->EndFrame();
    }
    EXPECT_EQ(painted, 2);
    EXPECT_EQ(drawn[2], drawn[1]) << "42 drawn from 41";
    // Far from every painted size: painted.
    SDL_Texture* far = Find(known, 60);
    m_art->EndFrame();
    EXPECT_EQ(painted, 3);
    EXPECT_NE(far, drawn[1]);
    // Growing on more slowly, a pixel every other frame, is still animating: 61 is near 60.
    m_art->EndFrame();
    for (std::uint64_t frame = 1; frame < ScreenSizedArt::kSteadyFrames; ++frame) {
        EXPECT_EQ(Find(known, 61), far) << frame;
        m_art->EndFrame();
    }
    EXPECT_EQ(painted, 3);
    SDL_Texture* steady = Find(known, 61);
    EXPECT_EQ(painted, 4) << "61 held is painted";
    EXPECT_NE(steady, far);
    m_art->EndFrame();
    EXPECT_EQ(Find(known, 61), steady);
    EXPECT_EQ(painted, 4);
}

TEST_F(ScreenSizedArtCache, ReleasesTintsAndSizesOnceOutOfUse) {
    Find(known, 40);
    Find(known, 40, {255, 255, 255, 100});
    m_art->EndFrame();
    EXPECT_EQ(m_art->Uploads(), 2U);
    // A fade right after that tint: its first step baked, the rest rounded to steps.
    for (int step = 0; step < 10; ++step) {
        Find(known, 40);
        Find(known, 40, {255, 255, 255, static_cast<Uint8>(step * 10)});
        m_art->EndFrame();
    }
    Find(known, 40);
    m_art->EndFrame();
    EXPECT_EQ(m_art->Uploads(), 12U) << "the plain copy, the first tint, the fade's ten steps";
    // The size goes out of use, as after a window resize.
    for (std::uint64_t frame = 0; frame <= ScreenSizedArt::kKeepFrames; ++frame) {
        Find(known, 50);
        m_art->EndFrame();
    }
    EXPECT_EQ(m_art->Uploads(), 1U);
    const int before = painted;
    Find(known, 40);
    EXPECT_EQ(painted, before + 1) << "a released size is painted again";

    // A window dragged through many sizes in a frame: what the next frame does not draw goes.
    for (int size = 100; size < 110 + static_cast<int>(ScreenSizedArt::kMaxPainted); ++size) {
        Find(known, size);
    }
    m_art->EndFrame();
    Find(known, 40);
    m_art->EndFrame();
    EXPECT_EQ(m_art->Uploads(), 1U);
}

class ExactScreenSizedArt : public ScreenSizedArtCache {
  protected:
    bool AnimationStandIns() const override { return false; }
};

// As the game draws: every step of a fade and every size of a growing picture is drawn from a
// copy of its own, unmodulated, so each frame is exactly what painting it would give.
TEST_F(ExactScreenSizedArt, AFadeAndAGrowingPictureAreDrawnExactlyOnEveryFrame) {
    std::vector<SDL_Texture*> steps;
    for (Uint8 alpha = 21; alpha <= 121; alpha += 20) {
        steps.push_back(Find(known, 300, {255, 255, 255, alpha}));
        EXPECT_EQ(Modulation(steps.back()), kUnmodulated) << static_cast<int>(alpha);
        m_art->EndFrame();
    }
    std::sort(steps.begin(), steps.end());
    EXPECT_EQ(std::unique(steps.begin(), steps.end()), steps.end());
    const int before = painted;
    for (int size = 40; size <= 44; ++size) {
        Find(known, size);
        m_art->EndFrame();
    }
    EXPECT_EQ(painted, before + 5);
}

}  // namespace
