#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

// The pack choice: each time the screen becomes active, the packs not yet unlocked are greyed,
// carry their lock and take no presses.
class PackSelect final : public engine::Component {
  public:
    PackSelect() = default;
    PackSelect(const PackSelect&) = delete;
    PackSelect& operator=(const PackSelect&) = delete;

    // Scene settings
    // Indexed by pack id.
    std::vector<engine::Ref<engine::Button>> m_packButtons;
    // Shown on a locked pack's button; indexed by pack id.
    std::vector<engine::Ref<engine::Node>> m_locks;

    // Re-reads which packs are unlocked.
    void Refresh();

  protected:
    void OnEnable() override { Refresh(); }
};
