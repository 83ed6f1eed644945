/*
 * Checks, on a real engine ticked frame by frame, that an input action bound to a ButtonShortcut
 * reaches the listeners of the button on the same node when that button could be pressed by hand,
 * and not otherwise. Both tests count clicks through a listener that captures a local counter,
 * queue an action and tick once so that the frame can handle it.
 */
#include "screens/ButtonShortcut.h"

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"

namespace {

TEST(ButtonShortcut, ItsActionClicksTheButtonOnlyWhileItCanBePressed) {
    engine::Engine engine;
    engine::Node& node = engine.GetScene().CreateNode("Meat button");
    auto& button = node.AddComponent<engine::Button>();
    node.AddComponent<ButtonShortcut>().action = engine::InputAction::DropMeat;
    int clicks = 0;
    button.onClick.Add([&clicks] { ++clicks; });
    const auto press = [&engine](engine::InputAction action) {
        engine.GetInput().QueueAction(action);
        engine.Tick(1.0F / 60.0F);
    };

    press(engine::InputAction::DropMeat);
    // A different action from the bound one: the count of 1 below comes from DropMeat alone.
    press(engine::InputAction::Pause);
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    press(engine::InputAction::DropMeat);
    EXPECT_EQ(clicks, 1);
    // Made interactable again, so that the inactive node is the one thing left to stop the next
    // press.
    button.SetInteractable(true);
    node.SetActive(false);
    press(engine::InputAction::DropMeat);
    EXPECT_EQ(clicks, 1);
}

// A meat key must not drop meat behind a popup or an advert drawn over the button.
TEST(ButtonShortcut, AButtonCoveredByAnotherCanvasIsNotPressed) {
    engine::Engine engine;
    engine.GetApplication().SetScreenSize(800, 600);
    engine::Scene& scene = engine.GetScene();
    const auto canvas = [&scene](const char* name, int order) -> engine::Node& {
        engine::Node& node = scene.CreateNode(name);
        node.AddComponent<engine::Canvas>().sortingOrder = order;
        node.AddComponent<engine::RectTransform>();
        return node;
    };
    engine::Node& node = scene.CreateNode("Meat button", &canvas("Hud", 0));
    node.AddComponent<engine::RectTransform>().SetSizeDelta({100.0F, 100.0F});
    node.AddComponent<engine::Image>();
    auto& button = node.AddComponent<engine::Button>();
    node.AddComponent<ButtonShortcut>().action = engine::InputAction::DropMeat;
    int clicks = 0;
    button.onClick.Add([&clicks] { ++clicks; });
    // The backdrop's canvas sorts at 10 against the Hud's 0, and its 800 x 600 fills the screen,
    // button included.
    engine::Node& cover = scene.CreateNode("Backdrop", &canvas("Advert", 10));
    cover.AddComponent<engine::RectTransform>().SetSizeDelta({800.0F, 600.0F});
    cover.AddComponent<engine::Image>();

    engine.GetInput().QueueAction(engine::InputAction::DropMeat);
    engine.Tick(1.0F / 60.0F);
    EXPECT_EQ(clicks, 0);
    // The button itself is unchanged, so the click that now arrives shows that the cover was what
    // blocked it. A count of 1 rather than 2 also shows that the blocked action was not kept for
    // later.
    cover.SetActive(false);
    engine.GetInput().QueueAction(engine::InputAction::DropMeat);
    engine.Tick(1.0F / 60.0F);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
