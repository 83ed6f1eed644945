#include "actors/Pickup.h"

#include <stdexcept>

#include "actors/PickupAnimation.h"
#include "board/GridObject.h"
#include "common/AudioController.h"
#include "common/SceneTags.h"
#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

void Pickup::Pick() {
    PlaySound();
    Dismiss();
}

void Pickup::Dismiss() {
    engine::Node& node = GetNode();
    // First, so that the cell is free even when the animation ends within this call.
    if (GridObject* gridObject = node.GetComponent<GridObject>()) {
        gridObject->SetEnabled(false);
    } else {
        engine::Log::Error(node.Name() + " (Pickup) has no GridObject");
    }
    PickupAnimation* animation = node.GetComponent<PickupAnimation>();
    if (animation == nullptr) {
        engine::Log::Error(node.Name() + " (Pickup) has no PickupAnimation");
        GetScene().Destroy(node);
        return;
    }
    animation->Play([item = engine::Ref<engine::Node>(node)] {
        if (engine::Node* picked = item.Get()) {
            picked->GetScene().Destroy(*picked);
        }
    });
}

void Pickup::OnTriggerEnter2D(engine::Collider2D& other) {
    // A second entry can come while the item disappears: its area is still there.
    if (m_picked || !other.GetNode().CompareTag(SceneTags::kPlayer)) {
        return;
    }
    m_picked = true;
    Pick();
}

void Pickup::PlaySound() const {
    try {
        AudioController::PlaySFX(sfxID);
    } catch (const std::runtime_error& error) {
        engine::Log::Warning(error.what());
    }
}
