#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}  // namespace engine

class LevelSelect;

// Shows, of the level map's per-pack titles, the one of the pack the map shows. The pack is
// chosen before the map opens, so it is read each time this node becomes active; build it after
// the titles, so that each title wakes (and translates itself) as it is switched on.
class PackTitle final : public engine::Component {
  public:
    PackTitle() = default;
    PackTitle(const PackTitle&) = delete;
    PackTitle& operator=(const PackTitle&) = delete;

    // Scene settings
    engine::Ref<LevelSelect> m_levelSelect;
    // Indexed by pack id; a pack without a title shows none.
    std::vector<engine::Ref<engine::Node>> m_titles;

  protected:
    void OnEnable() override;
};
