/*
 * Polls the input action and hands a press to the button component on the same node.
 */
#include "screens/ButtonShortcut.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Input.h"

void ButtonShortcut::Update() {
    if (!GetEngine().GetInput().GetActionDown(action)) {
        return;
    }
    if (auto* button = GetComponent<engine::Button>()) {
        button->Click();
    }
}
