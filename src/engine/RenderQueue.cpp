/*
 * Builds the sorted list of visible sprite and trail renderers in three stages, each feeding the
 * next. Entries hold each renderer in hierarchy order, m_sorted holds indices into them by sorting
 * order, and m_items receives those currently active. The first stage reruns only when the scene
 * list reports a change, the sort only when its result no longer holds, and the filter on each
 * call.
 */
#include "engine/RenderQueue.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TrailRenderer.h"

namespace engine {

const std::vector<RenderQueue::Item>& RenderQueue::Refresh(Scene& scene) {
    if (m_components.Refresh(scene)) {
        m_entries.clear();
        for (const Component* component : m_components.Items()) {
            const auto slot = static_cast<std::uint32_t>(m_entries.size());
            if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component)) {
                m_entries.push_back({{sprite, nullptr, 0, slot}, component});
            } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(component)) {
                m_entries.push_back({{nullptr, trail, 0, slot}, component});
            }
        }
        // Old indices may point past the new entries, so they are dropped here and the size test
        // below forces a fresh sort.
        m_sorted.clear();
    }
    // Sorting orders can change without a structural change, so they are read again on each call.
    for (Entry& entry : m_entries) {
        entry.item.sortingOrder = entry.item.sprite != nullptr ? entry.item.sprite->sortingOrder
                                                               : entry.item.trail->sortingOrder;
    }
    // Slots are unique, so this order is the stable sort by sortingOrder, and sorting in place
    // needs no buffer.
    const auto before = [this](std::uint32_t a, std::uint32_t b) {
        const Entry& x = m_entries[a];
        const Entry& y = m_entries[b];
        return x.item.sortingOrder != y.item.sortingOrder
                   ? x.item.sortingOrder < y.item.sortingOrder
                   : x.item.slot < y.item.slot;
    };
    // Orders 5, 0, 5 in slots 0, 1, 2 sort to 1, 0, 2. While that still holds, a linear check
    // replaces the sort.
    if (m_sorted.size() != m_entries.size() ||
        !std::is_sorted(m_sorted.begin(), m_sorted.end(), before)) {
        m_sorted.resize(m_entries.size());
        for (std::uint32_t i = 0; i < m_sorted.size(); ++i) {
            m_sorted[i] = i;
        }
        std::sort(m_sorted.begin(), m_sorted.end(), before);
    }
    m_items.clear();
    for (const std::uint32_t index : m_sorted) {
        const Entry& entry = m_entries[index];
        // Inactive renderers are left out only here, so they keep their slot and the slots in the
        // result may have gaps.
        if (entry.component->Enabled() && entry.component->GetNode().ActiveInHierarchy()) {
            m_items.push_back(entry.item);
        }
    }
    return m_items;
}

std::vector<RenderQueue::Item> RenderQueue::Collect(Scene& scene) {
    RenderQueue queue;
    // The queue is local, so the list is copied out before it is destroyed.
    return queue.Refresh(scene);
}

}  // namespace engine
