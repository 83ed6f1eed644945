#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

class Component;
class Scene;

// A scene object: name, tag, active flag, transform, ordered children and owned components.
// Created through Scene::CreateNode or Scene::Instantiate; owned by its parent (or the scene
// for a root) and deleted at the end of the frame in which it is destroyed.
class Node final : public Object {
  public:
    static constexpr const char* kUntagged = "Untagged";

    Node(Scene& scene, std::string name);
    ~Node() override;

    Scene& GetScene() const { return *m_scene; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    // Own flag; a node is active in the hierarchy when it and every ancestor are, and it is
    // placed in the scene. A destroyed node stays active until it is deleted.
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // Raises OnEnable / OnDisable on the components of the subtree whose state changes.
    void SetActive(bool active);
    // Marked by Scene::Destroy (itself or an ancestor).
    bool IsDestroyed() const;

    Node* Parent() const { return m_parent; }
    // Moves this node under parent (null: a root of the scene) as its last child. With
    // worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Node* parent, bool worldPositionStays = true);
    bool IsChildOf(const Node& ancestor) const;
    std::size_t ChildCount() const { return m_children.size(); }
    Node* Child(std::size_t index) const;
    // A direct child by name, or a path of names separated by '/'.
    Node* FindChild(std::string_view path) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Transform: positions in world units, Euler angles in degrees, scale as factors. The world
    // values are kept per node and worked out again only after the node or an ancestor changed.
    const Vector3& LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& position);
    const Vector3& LocalEulerAngles() const { return m_localEuler; }
    void SetLocalEulerAngles(const Vector3& degrees);
    const Vector3& LocalScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale);
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return Rotation().ToEuler(); }
    void SetEulerAngles(const Vector3& degrees);
    // World scale, ignoring the skew that rotated non-uniform parents would add.
    Vector3 LossyScale() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    // Changes whenever this node's place in the world may have changed: its own or an
    // ancestor's transform, a RectTransform's layout on the way (MarkPlacementChanged), its
    // parent, or the components of it or an ancestor. An unchanged stamp means all of those are
    // as they were, so what was worked out from them (corners, rects, the button above a
    // graphic) still holds. Stamps are unique across scenes and engines.
    std::uint64_t PlacementStamp() const;
    // For components whose settings place the node (RectTransform): this node and its subtree
    // get a new stamp.
    void MarkPlacementChanged();

    // Adds a component; its Awake and OnEnable run now when the node is active in the hierarchy.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Searches this node, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Searches this node, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    std::size_t ComponentCount() const { return m_components.size(); }
    Component* ComponentAt(std::size_t index) const { return m_components.at(index).get(); }

  private:
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    // Recomputes active-in-hierarchy for this subtree and raises the hooks that change brings.
    void RefreshActive();
    bool ParentActive() const;
    void SetPlacedRecursive(bool placed);
    std::unique_ptr<Node> DetachFromParent();
    // Brings the world transform up to date, parents first.
    void RefreshWorld() const;
    template <class F>
    void VisitDepthFirst(bool includeInactive, F&& visit) const;

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = kUntagged;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_placed = false;
    bool m_destroyed = false;
    bool m_keepAcrossLoads = false;
    Node* m_parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Vector3 m_localPosition;
    Vector3 m_localEuler;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::One();
    // The world transform as last worked out. A node is only clean when its parent is, so a
    // dirty node's whole subtree is dirty and marking can stop at a node already dirty.
    mutable Vector3 m_worldPosition;
    mutable Quaternion m_worldRotation;
    mutable Vector3 m_worldScale = Vector3::One();
    mutable std::uint64_t m_placementStamp = 0;
    mutable bool m_worldDirty = true;
};

template <class T>
T* Node::GetComponent() const {
    for (const auto& component : m_components) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : m_components) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            found.push_back(match);
        }
    }
    return found;
}

template <class F>
void Node::VisitDepthFirst(bool includeInactive, F&& visit) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return;
    }
    if (visit(*this)) {
        return;
    }
    for (const auto& child : m_children) {
        child->VisitDepthFirst(includeInactive, visit);
    }
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitDepthFirst(includeInactive, [&](const Node& node) {
        if (found == nullptr) {
            found = node.GetComponent<T>();
        }
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitDepthFirst(includeInactive, [&](const Node& node) {
        for (T* match : node.GetComponents<T>()) {
            found.push_back(match);
        }
        return false;
    });
    return found;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* node = this; node != nullptr; node = node->m_parent) {
        if (T* match = node->GetComponent<T>()) {
            return match;
        }
    }
    return nullptr;
}

}  // namespace engine

#include "engine/Component.h"
