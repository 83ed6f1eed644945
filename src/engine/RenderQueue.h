#pragma once

#include <vector>

namespace engine {

class Scene;
class SpriteRenderer;
class TrailRenderer;

// The board's draw list for the front end: sprites and trails together, so that a trail can
// sit between sprites. Built fresh on each call; pointers are valid until the scene next
// changes.
class RenderQueue final {
  public:
    // Exactly one of the two is set.
    struct Item {
        const SpriteRenderer* sprite = nullptr;
        const TrailRenderer* trail = nullptr;
        int sortingOrder = 0;
    };

    RenderQueue() = delete;

    // Enabled sprite and trail renderers on nodes active in the hierarchy, by ascending
    // sortingOrder, ties in hierarchy order (depth first, components in node order).
    static std::vector<Item> Collect(Scene& scene);
};

}  // namespace engine
