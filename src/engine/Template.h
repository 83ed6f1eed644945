#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Ref.h"

namespace engine {

class Node;
class Scene;

// A factory of configured node subtrees, the code form of a prefab. Copies share one factory
// and one prototype.
class Template final {
  public:
    // Configures a freshly created root (named after the template): adds components, sets
    // fields, creates children. The root is not yet placed in the scene, so no hook runs
    // until Scene::Instantiate places the finished subtree.
    using Factory = std::function<void(Node& root)>;

    Template() = default;
    Template(std::string name, Factory factory);

    bool IsValid() const { return m_state != nullptr; }
    explicit operator bool() const { return IsValid(); }
    const std::string& Name() const;
    void Configure(Node& root) const;

    // An inactive copy built from the same factory, for code that inspects the template itself
    // (its components and fields) without instantiating it. Built on first use; its components
    // never receive hooks. Owned by the scene; rebuilt after a scene load.
    Node& Prototype(Scene& scene) const;

  private:
    struct State {
        std::string name;
        Factory factory;
        Ref<Node> prototype;
    };
    std::shared_ptr<State> m_state;
};

}  // namespace engine
