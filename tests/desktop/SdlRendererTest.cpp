#include "desktop/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "desktop/ArtLibrary.h"
#include "desktop/OffscreenFrame.h"
#include "engine/AssetLibrary.h"
#include "engine/Camera.h"
#include "engine/Texture2D.h"
#include "engine/Vector2Int.h"
#include "support/ShippedGame.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

struct Difference {
    double mean = 0.0;
    // Share of pixels with a channel off by more than a quarter of its range.
    double far = 0.0;
};

Difference Compare(const engine::Texture2D& a, const engine::Texture2D& b) {
    const auto pa = a.Pixels();
    const auto pb = b.Pixels();
    long total = 0;
    long far = 0;
    for (std::size_t i = 0; i < pa.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int d = std::abs(pa[i + c] - pb[i + c]);
            total += d;
            worst = std::max(worst, d);
        }
        far += worst > 64 ? 1 : 0;
    }
    const double pixels = static_cast<double>(pa.size()) / 4.0;
    return {static_cast<double>(total) / (pixels * 3.0), static_cast<double>(far) / pixels};
}

class SdlRendererTest : public testing_support::ShippedGame {
  protected:
    void SetUp() override {
        ShippedGame::SetUp();
        engine::AssetLibrary::Clear();
        ArtLibrary::RegisterAll();
        BuildGame(engine::Vector2Int{0, 0}, kPastCountdown);
    }
    void TearDown() override {
        engine::AssetLibrary::Clear();
        ShippedGame::TearDown();
    }
};

// Pictures repainted at their size on screen, round ones drawn upright and the floor kept as one
// layer give the frame the scaled, turned and tile-by-tile drawing gave.
TEST_F(SdlRendererTest, RepaintedPicturesDrawTheFrameTheScaledOnesDrew) {
    const desktop_test::OffscreenFrame frame(kWidth, kHeight);
    ASSERT_TRUE(frame.Ready()) << frame.Error();
    SdlRenderer scaling(
        frame.Sdl(), [](const engine::Sprite&, PixelPainter::Size) { return std::nullopt; },
        [](const engine::Sprite&) { return false; });
    const std::optional<engine::Texture2D> scaled = frame.Draw(engine, scaling);
    const std::optional<engine::Texture2D> repainted = frame.Draw(engine);
    ASSERT_TRUE(scaled && repainted);
    const Difference d = Compare(*scaled, *repainted);
    EXPECT_LT(d.mean, 1.0);
    EXPECT_LT(d.far, 0.002);
}

// A renderer that has drawn the board before draws it, once moved, as a fresh renderer does:
// the floor's layer and the sized pictures follow the board instead of showing the old place.
TEST_F(SdlRendererTest, WhatItKeepsFollowsTheBoardWhenItMoves) {
    const desktop_test::OffscreenFrame frame(kWidth, kHeight);
    ASSERT_TRUE(frame.Ready()) << frame.Error();
    SdlRenderer kept(frame.Sdl());
    const std::optional<engine::Texture2D> before = frame.Draw(engine, kept);
    engine::Camera* camera = engine::Camera::Main(engine.GetScene());
    ASSERT_NE(camera, nullptr);
    engine::Node& view = camera->GetNode();
    view.SetLocalPosition(view.LocalPosition() + engine::Vector3(0.37F, 0.21F, 0.0F));
    camera->orthographicSize *= 1.1F;
    const std::optional<engine::Texture2D> moved = frame.Draw(engine, kept);
    const std::optional<engine::Texture2D> fresh = frame.Draw(engine);
    ASSERT_TRUE(before && moved && fresh);
    EXPECT_GT(Compare(*before, *moved).far, 0.01) << "the move shows";
    EXPECT_EQ(*moved, *fresh);
}

// What SDL reports lost is made again: the frame after the loss is the frame before it.
TEST_F(SdlRendererTest, AfterALostTargetOrDeviceTheNextFrameIsDrawnWhole) {
    const desktop_test::OffscreenFrame frame(kWidth, kHeight);
    ASSERT_TRUE(frame.Ready()) << frame.Error();
    SdlRenderer kept(frame.Sdl());
    const std::optional<engine::Texture2D> before = frame.Draw(engine, kept);
    ASSERT_TRUE(before);
    for (const SdlRenderer::Loss loss : {SdlRenderer::Loss::Targets, SdlRenderer::Loss::Device}) {
        kept.Forget(loss);
        EXPECT_EQ(frame.Draw(engine, kept), before) << static_cast<int>(loss);
    }
}

// A frame like the one on the target is neither drawn nor to be presented again (the target's
// pixels are left alone); a change on screen, or a window whose pixels went (Loss::Frame),
// draws it in full.
TEST_F(SdlRendererTest, AnUnchangedFrameIsNotDrawnAgainUntilAChangeOrALostWindow) {
    const desktop_test::OffscreenFrame frame(kWidth, kHeight);
    ASSERT_TRUE(frame.Ready()) << frame.Error();
    SdlRenderer kept(frame.Sdl());
    // The first frame also builds the floor's layer, which the next one no longer does.
    frame.Draw(engine, kept);
    const std::optional<engine::Texture2D> drawn = frame.Draw(engine, kept);
    ASSERT_TRUE(drawn && kept.Drew());
    const auto scribble = [&] {
        SDL_SetRenderDrawColor(frame.Sdl(), 255, 0, 255, 255);
        SDL_RenderClear(frame.Sdl());
    };
    scribble();
    const std::optional<engine::Texture2D> still = frame.Draw(engine, kept);
    EXPECT_FALSE(kept.Drew());
    EXPECT_NE(still, drawn) << "the scribble stays: nothing was drawn";
    kept.Forget(SdlRenderer::Loss::Frame);
    EXPECT_EQ(frame.Draw(engine, kept), drawn);
    EXPECT_TRUE(kept.Drew());
    engine.Tick(1.0F / 60.0F);
    engine::Camera* camera = engine::Camera::Main(engine.GetScene());
    ASSERT_NE(camera, nullptr);
    camera->orthographicSize *= 1.05F;
    frame.Draw(engine, kept);
    EXPECT_TRUE(kept.Drew());
}

}  // namespace
