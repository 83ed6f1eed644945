#include <SDL.h>

#include <gtest/gtest.h>

#include <optional>

#include "desktop/SdlRenderer.h"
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
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        sdlRenderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        engine::Node& canvas = scene.CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        events = &scene.CreateNode("EventSystem").AddComponent<engine::EventSystem>();
        engine::Node& node = scene.CreateNode("Play", &canvas);
        node.AddComponent<engine::RectTransform>().SetSizeDelta({300, 100});
        node.AddComponent<engine::Image>().color = Color::FromHex(0x43A047);
        node.AddComponent<engine::Button>();
        rect = node.GetComponent<engine::RectTransform>()->WorldRect();
    }

    ~FocusRing() override {
        SDL_DestroyRenderer(sdlRenderer);
        SDL_FreeSurface(surface);
    }

    FocusRing(const FocusRing&) = delete;
    FocusRing& operator=(const FocusRing&) = delete;

  protected:
    // The colour that many pixels to the right of the button's right edge, at mid height.
    std::optional<Color> RightOfButton(float pixels) {
        SdlRenderer renderer(sdlRenderer);
        renderer.Draw(engine, kWidth, kHeight);
        const std::optional<engine::Texture2D> shot = renderer.ReadPixels(kWidth, kHeight);
        if (!shot) {
            return std::nullopt;
        }
        // Texture rows count from the top; widget rects from the bottom.
        return shot->GetPixel(static_cast<int>(rect.XMax() + pixels),
                              kHeight - 1 - static_cast<int>(rect.Center().y));
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::EventSystem* events = nullptr;
    engine::Rect rect;
};

TEST_F(FocusRing, IsDrawnAroundTheFocusedButtonOnlyWhileTheMarkerShows) {
    ASSERT_NE(sdlRenderer, nullptr) << SDL_GetError();
    const Color background = Color::FromHex(0x33691E);
    EXPECT_EQ(RightOfButton(4.0F), background) << "no focus yet";

    engine.GetInput().QueueAction(engine::InputAction::NavigateDown);
    engine.Tick(1.0F / 60.0F);
    ASSERT_TRUE(events->FocusVisible());
    EXPECT_EQ(RightOfButton(-20.0F), Color::FromHex(0x43A047)) << "the button itself";
    EXPECT_EQ(RightOfButton(0.0F), Color::FromHex(0x3E2723)) << "inner line";
    EXPECT_EQ(RightOfButton(4.0F), Color::White()) << "the band";
    EXPECT_EQ(RightOfButton(8.0F), Color::FromHex(0x3E2723)) << "outer line";
    EXPECT_EQ(RightOfButton(12.0F), background);

    engine.GetInput().QueuePointerDown({20, 20});
    engine.Tick(1.0F / 60.0F);
    EXPECT_EQ(RightOfButton(4.0F), background) << "a pointer press hides the marker";
}

}  // namespace
