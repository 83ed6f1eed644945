/*
 * Keeps a template's name, factory and lazily built prototype in one shared state, so a prototype
 * built through one copy serves the others. A default-constructed template has no state, which
 * each method checks before use.
 */
#include "engine/Template.h"

#include "engine/Scene.h"

namespace engine {

Template::Template(std::string name, Factory factory)
    : m_state(std::make_shared<State>(State{std::move(name), std::move(factory), {}})) {}

const std::string& Template::Name() const {
    // Static, so the reference returned for an empty template stays valid.
    static const std::string kEmpty;
    return m_state ? m_state->name : kEmpty;
}

void Template::Configure(Node& root) const {
    if (m_state && m_state->factory) {
        m_state->factory(root);
    }
}

Node& Template::Prototype(Scene& scene) const {
    if (!m_state) {
        throw std::logic_error("An empty template has no prototype");
    }
    if (!m_state->prototype) {
        m_state->prototype = &scene.BuildPrototype(*this);
    }
    return *m_state->prototype;
}

}  // namespace engine
