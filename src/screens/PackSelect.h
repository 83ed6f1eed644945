#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class LevelController;

// The pack choice: each time the screen becomes active, the packs not yet unlocked are greyed,
// carry their lock and take no presses, and each pack shows the stars its levels' records hold
// out of the most it can hold (three a level).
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
    // The packs' level counts; without it no stars are shown.
    engine::Ref<LevelController> m_levelController;
    // Indexed by pack id: where "<stars>/<most>" is written.
    std::vector<engine::Ref<engine::Text>> m_starTexts;

    // Re-reads which packs are unlocked and the stars they hold.
    void Refresh();
    // The stars that the records of a pack of levelCount levels hold.
    static int PackStars(int pack, int levelCount);

  protected:
    void OnEnable() override { Refresh(); }
};
