#pragma once

#include <cstdint>
#include <vector>

#include "engine/SceneList.h"

namespace engine {

class Component;
class Scene;
class SpriteRenderer;
class TrailRenderer;

// The board's draw list for the front end: sprites and trails together, so that a trail can
// sit between sprites. A queue kept from frame to frame walks the scene again only when its
// structure changed and sorts again only when an order changed; pointers are valid until the
// scene next changes.
class RenderQueue final {
  public:
    // Exactly one of the two is set.
    struct Item {
        const SpriteRenderer* sprite = nullptr;
        const TrailRenderer* trail = nullptr;
        int sortingOrder = 0;
        // The renderer's place in hierarchy order among the queue's renderers, the same from
        // call to call while the scene's structure stays the same: an index for what the front
        // end keeps per renderer.
        std::uint32_t slot = 0;
    };

    RenderQueue() = default;

    // Enabled sprite and trail renderers on nodes active in the hierarchy, by ascending
    // sortingOrder, ties in hierarchy order (depth first, components in node order). The list
    // holds until the next call.
    const std::vector<Item>& Refresh(Scene& scene);
    // The same list, for a single use.
    static std::vector<Item> Collect(Scene& scene);

  private:
    struct Entry {
        // Its slot is its place in hierarchy order, which also breaks ties of sortingOrder.
        Item item;
        const Component* component = nullptr;
    };

    SceneList<Component> m_components;
    std::vector<Entry> m_entries;
    // m_entries by (sortingOrder, rank) as last sorted.
    std::vector<std::uint32_t> m_sorted;
    std::vector<Item> m_items;
};

}  // namespace engine
