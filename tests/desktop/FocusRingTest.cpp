
/*
 * Draws one green button off screen and reads single pixels beside its right edge to see whether
 * the focus ring is there. Input is queued first and takes effect in Tick(), after which each
 * colour check draws a new frame of the current state.
 */
#include <gtest/gtest.h>

#include <optional>

#include "desktop/OffscreenFrame.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Texture2D.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

using engine::Color;

// One green button in the middle of an empty screen, drawn by the front end; the ring around it
// reads as white between dark lines.
class FocusRing : public testing::Test {
  public:
    FocusRing() {
        engine::Node& canvas = scene.CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        events = &scene.CreateNode("EventSystem").AddComponent<engine::EventSystem>();
        engine::Node& node = scene.CreateNode("Play", &canvas);
        node.AddComponent<engine::RectTransform>().SetSizeDelta({300, 100});
        node.AddComponent<engine::Image>().color = Color::FromHex(0x43A047);
        node.AddComponent<engine::Button>();
        // Read once, after the size is set. A test that moves or resizes the button would have to
        // read it again.
        rect = node.GetComponent<engine::RectTransform>()->WorldRect();
    }

  protected:
    // The colour that many pixels to the right of the button's right edge, at mid height.
    std::optional<Color> RightOfButton(float pixels) {
        const std::optional<engine::Texture2D> shot = frame.Draw(engine);
        // An empty result equals no colour, so a failed draw fails the comparison.
        if (!shot) {
            return std::nullopt;
        }
        return desktop_test::PixelAt(*shot, rect.XMax() + pixels, rect.Center().y);
    }

    desktop_test::OffscreenFrame frame{kWidth, kHeight};
    engine::Engine engine;
    // Must stay below engine: members are initialised in the order they are declared, and this one
    // refers into it.
    engine::Scene& scene = engine.GetScene();
    engine::EventSystem* events = nullptr;
    engine::Rect rect;
};

TEST_F(FocusRing, IsDrawnAroundTheFocusedButtonOnlyWhileTheMarkerShows) {
    ASSERT_TRUE(frame.Ready()) << frame.Error();
    const Color background = Color::FromHex(0x33691E);
    EXPECT_EQ(RightOfButton(4.0F), background) << "no focus yet";

    engine.GetInput().QueueAction(engine::InputAction::NavigateDown);
    engine.Tick(1.0F / 60.0F);
    ASSERT_TRUE(events->FocusVisible());
    // The offsets walk outwards from the edge: -20 lies on the button, 0 and 8 on the dark lines,
    // 4 on the white band between them, and 12 beyond the ring.
    EXPECT_EQ(RightOfButton(-20.0F), Color::FromHex(0x43A047)) << "the button itself";
    EXPECT_EQ(RightOfButton(0.0F), Color::FromHex(0x3E2723)) << "inner line";
    EXPECT_EQ(RightOfButton(4.0F), Color::White()) << "the band";
    EXPECT_EQ(RightOfButton(8.0F), Color::FromHex(0x3E2723)) << "outer line";
    EXPECT_EQ(RightOfButton(12.0F), background);

    // The press lands near a corner, away from the button, so the marker goes without the button
    // being touched.
    engine.GetInput().QueuePointerDown({20, 20});
    engine.Tick(1.0F / 60.0F);
    EXPECT_EQ(RightOfButton(4.0F), background) << "a pointer press hides the marker";
}

}  // namespace
