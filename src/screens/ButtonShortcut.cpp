/*
 * Turns an input action into a click on the button of the same node, after a raycast at the
 * button's centre has shown that nothing foreign lies on top.
 */
#include "screens/ButtonShortcut.h"

#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Rect.h"

namespace {

// Something drawn over the button's centre (a popup, an advert) that is not the button's own.
bool Covered(const engine::Button& button) {
    const engine::Rect rect = engine::EventSystem::FocusRectOf(button);
    // Without an area there is no centre to test, so the button counts as uncovered and Click
    // decides.
    if (rect.width <= 0.0F || rect.height <= 0.0F) {
        return false;
    }
    const std::vector<engine::Graphic*> hits =
        engine::EventSystem::RaycastAll(button.GetScene(), rect.Center());
    if (hits.empty()) {
        return false;
    }
    // Climbs from the front hit towards the root: the button's own label or icon leads up to the
    // button, while a popup's graphic reaches the root without meeting it.
    for (const engine::Node* node = &hits.front()->GetNode(); node != nullptr;
         node = node->Parent()) {
        if (node == &button.GetNode()) {
            return false;
        }
    }
    return true;
}

}  // namespace

void ButtonShortcut::Update() {
    if (!GetEngine().GetInput().GetActionDown(action)) {
        return;
    }
    if (auto* button = GetComponent<engine::Button>(); button != nullptr && !Covered(*button)) {
        button->Click();
    }
}
