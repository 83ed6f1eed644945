/*
 * Marks the shared token dead on deletion; an object never asked for its token never allocates
 * one.
 */
#include "engine/Object.h"

namespace engine {

Object::~Object() {
    if (m_anchor) {
        m_anchor->alive = false;
    }
}

const std::shared_ptr<detail::Anchor>& Object::GetAnchor() const {
    if (!m_anchor) {
        m_anchor = std::make_shared<detail::Anchor>();
    }
    return m_anchor;
}

}  // namespace engine
