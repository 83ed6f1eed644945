/*
 * Renders one popup into memory and checks its look by sampling single pixels. The engine lives
 * only in the inner block, which builds the scene, ticks it once, notes the rects of the card and
 * its button and draws the frame. The checks afterwards need only the copied pixels and rects.
 * Sample points are given in the same bottom-up coordinates as those rects.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "desktop/ArtLibrary.h"
#include "desktop/OffscreenFrame.h"
#include "engine/AssetLibrary.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Png.h"
#include "engine/RectTransform.h"
#include "engine/Texture2D.h"
#include "scene/PanelFrame.h"
#include "scene/PopupSetup.h"
#include "scene/SoundSetup.h"
#include "services/PopupFactory.h"
#include "services/PopupMessagePositiveNegativeAction.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

// A plain sum of the channels, enough to order colours: 0x33691E adds up to 51 + 105 + 30 = 186
// out of 765.
float Brightness(const engine::Color& c) {
    return c.r + c.g + c.b;
}

// Draws the game's popup with the front end's art, as a player would see it over a screen. With
// MEADOWDASH_POPUP_SHOT set to a file name, the frame is also written there as a PNG.
TEST(PopupLook, ATwoButtonPopupStandsOutOnItsPanelOverTheDimmedScreen) {
    const desktop_test::OffscreenFrame frame(kWidth, kHeight);
    ASSERT_TRUE(frame.Ready()) << frame.Error();

    std::optional<engine::Texture2D> pixels;
    engine::Rect panel;
    engine::Rect positive;
    {
        engine::Engine engine;
        ArtLibrary::RegisterAll();
        engine::Scene& scene = engine.GetScene();
        engine::Node& canvas = scene.CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        scene.CreateNode("EventSystem").AddComponent<engine::EventSystem>();
        SoundSetup::Build(scene, nullptr);
        PopupFactory& factory = PopupSetup::Build(scene, &canvas);

        auto info = std::make_shared<PopupFactory::PopupInfo>(
            PopupFactory::PopupType::MessagePositiveNegativeAction, "Pack finished!",
            "You found every treasure of the easy meadow. The next pack is open.", [] {}, [] {},
            nullptr);
        info->positiveButtonText = "Next pack";
        info->negativeButtonText = "Stay";
        // The cast gives null if the factory returns nothing or another kind of popup, and the
        // button is reachable only through this type.
        auto* popup = dynamic_cast<PopupMessagePositiveNegativeAction*>(factory.CreatePopup(info));
        ASSERT_NE(popup, nullptr);
        engine.Tick(1.0F / 60.0F);
        // Read while the engine still lives, since the nodes go with it.
        panel = popup->GetNode().GetComponent<engine::RectTransform>()->WorldRect();
        positive = popup->positiveActionButton->GetNode()
                       .GetComponent<engine::RectTransform>()
                       ->WorldRect();

        pixels = frame.Draw(engine);
        engine::AssetLibrary::Clear();
    }
    ASSERT_TRUE(pixels.has_value());

    if (const char* shot = std::getenv("MEADOWDASH_POPUP_SHOT")) {
        EXPECT_TRUE(engine::Png::WriteFile(shot, *pixels)) << shot;
    }

    const auto at = [&](float x, float y) { return desktop_test::PixelAt(*pixels, x, y); };
    // The point lies near the screen's bottom left corner, away from the card in the middle.
    EXPECT_LT(Brightness(at(20.0F, 20.0F)), Brightness(engine::Color::FromHex(0x33691E)))
        << "the background panel dims the screen";
    // The card that the screens' panels use: its outline along the edge, then its fill past the
    // inner frame.
    const float unit = PanelFrame::Unit(panel.Size());
    bool outlined = false;
    // Steps inwards from the left edge at half height, one pixel at a time and 2 pixels beyond the
    // outline. One exact match is enough, so rounding of the outline's position does not matter.
    for (float x = 0.0F; x < (PanelFrame::kEdge + PanelFrame::kOutline) * unit + 2.0F; x += 1.0F) {
        outlined =
            outlined || at(panel.XMin() + x, panel.Center().y) == engine::Color::FromHex(0x6D4C41);
    }
    EXPECT_TRUE(outlined);
    // Two stroke widths past the inset lies beyond the inner frame's line, where only the fill is
    // left.
    const float inside = (PanelFrame::kFrameInset + 2.0F * PanelFrame::kFrameStroke) * unit;
    EXPECT_EQ(at(panel.XMin() + inside, panel.Center().y), engine::Color::FromHex(0xFFF8E1));
    // One pixel in from the top left: y counts upwards, so YMax is the top edge.
    EXPECT_LT(Brightness(at(panel.XMin() + 1.0F, panel.YMax() - 1.0F)),
              Brightness(engine::Color::FromHex(0x33691E)))
        << "the corner is rounded off: the dimmed screen shows there";
    // Compares channels rather than one exact colour, so the shade of green may change without
    // breaking the test.
    const engine::Color button = at(positive.XMin() + 40.0F, positive.Center().y);
    EXPECT_GT(button.g, button.r) << "the positive button is green";
    EXPECT_GT(button.g, button.b);
}

}  // namespace
