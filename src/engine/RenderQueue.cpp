/*
 * Gathers the scene's enabled sprite and trail components into one flat list and sorts it by
 * sortingOrder, leaving the scene itself unchanged.
 */
#include "engine/RenderQueue.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TrailRenderer.h"

namespace engine {

std::vector<RenderQueue::Item> RenderQueue::Collect(Scene& scene) {
    std::vector<Item> items;
    for (const Component* component : scene.FindObjectsOfType<Component>()) {
        if (!component->Enabled()) {
            continue;
        }
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component)) {
            items.push_back({sprite, nullptr, sprite->sortingOrder});
        } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(component)) {
            items.push_back({nullptr, trail, trail->sortingOrder});
        }
    }
    // The sort has to be stable: std::sort may reorder items with equal sortingOrder, which would
    // lose the order in which the scene returned them.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.sortingOrder < b.sortingOrder; });
    return items;
}

}  // namespace engine
