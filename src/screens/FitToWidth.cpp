/*
 * Scales its node down evenly so that a design size fits the parent's rect, measuring again on
 * activation and at each update so that a resized parent is followed.
 */
#include "screens/FitToWidth.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

void FitToWidth::OnEnable() {
    Fit();
}

void FitToWidth::Update() {
    Fit();
}

void FitToWidth::Fit() {
    const engine::Node* parent = GetNode().Parent();
    const auto* rect = parent != nullptr ? parent->GetComponent<engine::RectTransform>() : nullptr;
    const auto* own = GetNode().GetComponent<engine::RectTransform>();
    if (rect == nullptr || (fitOwnRect && own == nullptr)) {
        return;
    }
    // The margin counts on both sides: an own width of 600 with a margin of 20 needs 640.
    const engine::Vector2 design = fitOwnRect
                                       ? own->Size() + engine::Vector2{2.0F * margin, 2.0F * margin}
                                       : engine::Vector2{designWidth, designHeight};
    if (design.x <= 0.0F) {
        return;
    }
    const engine::Vector2 room = rect->Size();
    // Room of 480 for 640 gives 0.75; the cap at 1 means spare room never enlarges the node.
    float scale = std::clamp(room.x / design.x, 0.0F, 1.0F);
    if (design.y > 0.0F) {
        scale = std::min(scale, std::max(0.0F, room.y / design.y));
    }
    GetNode().SetLocalScale({scale, scale, 1.0F});
}
