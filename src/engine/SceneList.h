#pragma once

#include <cstdint>
#include <vector>

#include "engine/Scene.h"

namespace engine {

// The components of type T in a scene in hierarchy order (depth first, a node before its
// children, components in node order), inactive and disabled ones included, so that callers
// filter by state each frame. Found again only when the scene's structure stamp has changed,
// which it does whenever a listed component could have gone: the pointers held are alive while
// it stays the same.
template <class T>
class SceneList final {
  public:
    // True when the list was found again by this call (and what is made from it is stale).
    bool Refresh(const Scene& scene) {
        if (m_stamp == scene.StructureStamp()) {
            return false;
        }
        m_items = scene.FindObjectsOfType<T>(true);
        m_stamp = scene.StructureStamp();
        return true;
    }
    const std::vector<T*>& Items() const { return m_items; }

  private:
    std::uint64_t m_stamp = 0;
    std::vector<T*> m_items;
};

}  // namespace engine
