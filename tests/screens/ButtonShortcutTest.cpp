/*
 * Checks that a queued input action clicks the button on the same node during the next tick,
 * provided the action matches and the button is interactable and active.
 */
#include "screens/ButtonShortcut.h"

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Input.h"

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
    // An action other than the shortcut's own must leave the count at 1.
    press(engine::InputAction::Pause);
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    press(engine::InputAction::DropMeat);
    EXPECT_EQ(clicks, 1);
    // Made interactable again, so that the inactive node alone blocks the last press.
    button.SetInteractable(true);
    node.SetActive(false);
    press(engine::InputAction::DropMeat);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
