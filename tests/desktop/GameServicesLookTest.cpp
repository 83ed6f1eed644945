/*
 * Draws the achievements view and an unlock notice into an offscreen frame and checks single
 * pixels against the places the layout gives them. The scene is built, ticked once and measured,
 * then drawn; the checks run on the saved rectangles and pixels after the engine is gone. Sample
 * points are taken relative to the panels' edges, so they follow the layout.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "desktop/ArtLibrary.h"
#include "desktop/OffscreenFrame.h"
#include "engine/AssetLibrary.h"
#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/LocalGameServices.h"
#include "engine/Png.h"
#include "engine/RectTransform.h"
#include "engine/Texture2D.h"
#include "services/GameServicesIds.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

// The node must have a RectTransform, as the result is used without a null check.
engine::Rect WorldRectOf(const engine::Node& node) {
    return node.GetComponent<engine::RectTransform>()->WorldRect();
}

// Draws the achievements view with an unlock notice over it, with the front end's art. With
// MEADOWDASH_GAME_SERVICES_SHOT set to a file name, the frame is also written there as a PNG.
TEST(GameServicesLook, TheAchievementsViewAndTheUnlockNoticeSitOnTheirPanels) {
    const desktop_test::OffscreenFrame frame(kWidth, kHeight);
    ASSERT_TRUE(frame.Ready()) << frame.Error();

    // Declared outside the block because they must outlive the engine: the nodes they are measured
    // from go with it.
    std::optional<engine::Texture2D> pixels;
    engine::Rect panel;
    engine::Rect notice;
    engine::Rect close;
    {
        engine::Engine engine;
        ArtLibrary::RegisterAll();
        auto& services =
            engine.GetScene().CreateNode("Game Services").AddComponent<engine::LocalGameServices>();
        services.Initialize(GameServicesIds::DefaultConfiguration());
        // Progress is in percent: 100 completes this achievement and brings up the notice, while
        // the 40 below leaves the other one unfinished.
        services.ReportProgress(GameServicesIds::achievement_completed_easy_levels, 100.0, nullptr);
        services.ReportProgress(GameServicesIds::achievement_completed_normal_levels, 40.0,
                                nullptr);
        services.ShowAchievements();
        engine.Tick(1.0F / 60.0F);
        panel = WorldRectOf(*services.AchievementsView()->FindChild("Panel"));
        notice = WorldRectOf(*services.CurrentNotice()->FindChild("Panel"));
        close = WorldRectOf(
            services.AchievementsView()->GetComponentInChildren<engine::Button>()->GetNode());

        pixels = frame.Draw(engine);
        engine::AssetLibrary::Clear();
    }
    ASSERT_TRUE(pixels.has_value());

    if (const char* shot = std::getenv("MEADOWDASH_GAME_SERVICES_SHOT")) {
        EXPECT_TRUE(engine::Png::WriteFile(shot, *pixels)) << shot;
    }

    const auto at = [&](float x, float y) { return desktop_test::PixelAt(*pixels, x, y); };
    // The game's panel card: its outline along the edge, its fill inside.
    bool outlined = false;
    // Walks up to 20 pixels inward from the left edge at mid-height. One exact match is enough, so
    // the outline's precise offset and thickness are left open.
    for (float x = 0.0F; x < 20.0F; x += 1.0F) {
        outlined =
            outlined || at(panel.XMin() + x, panel.Center().y) == engine::Color::FromHex(0x6D4C41);
    }
    EXPECT_TRUE(outlined);
    EXPECT_EQ(at(panel.Center().x, panel.YMin() + 30.0F), engine::Color::FromHex(0xFFF8E1));
    // World y grows upward, so a bottom edge above the panel's top edge means the two do not
    // overlap.
    EXPECT_GT(notice.YMin(), panel.YMax()) << "the notice stays clear of the view, at the top";
    EXPECT_EQ(at(notice.XMax() - 30.0F, notice.YMin() + 30.0F), engine::Color::FromHex(0xFFF8E1));
    // Only the order of red and blue is compared, so shading on the button does not matter.
    const engine::Color button = at(close.XMin() + 20.0F, close.Center().y);
    EXPECT_GT(button.r, button.b) << "the close button is amber";
}

}  // namespace
