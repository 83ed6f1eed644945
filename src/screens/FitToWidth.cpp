/*
 * Recomputes the node's uniform x and y scale from its parent's width.
 */
#include "screens/FitToWidth.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/RectTransform.h"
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
    if (rect == nullptr || designWidth <= 0.0F) {
        return;
    }
    // A parent 1200 wide against a design width of 1600 gives 0.75; one 2000 wide stays at 1.
    const float scale = std::clamp(rect->Size().x / designWidth, 0.0F, 1.0F);
    GetNode().SetLocalScale({scale, scale, 1.0F});
}
