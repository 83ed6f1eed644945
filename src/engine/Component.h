#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Node;
class Scene;
class Engine;
class Collider2D;

// Behaviour attached to a node; owned by that node.
//
// Lifecycle, in this order (each hook at most once per transition; an exception that escapes a
// hook is logged and ends that call only). The engine delivers these hooks from one place, the
// private Deliver steps below; nothing else calls them.
//   Awake      - once, when the node is first active in the hierarchy: inside AddComponent or
//                Instantiate if it already is, otherwise at its first activation. Runs even
//                when the component is disabled.
//   OnEnable   - right after Awake when enabled, and whenever the component becomes enabled on
//                an active node or its node becomes active in the hierarchy again.
//   Start      - once, before the first Update, in the Start phase of the next frame for
//                anything created during a frame; a disabled one starts in the first Start
//                phase after it is enabled.
//   Update     - every frame while enabled on an active node, in creation order (components
//                whose UpdatesFirst() is true run before all others).
//   LateUpdate - every frame after Update and the routines, same conditions.
//   OnDisable  - when the component or its node stops being enabled and active; deactivation
//                also ends the component's routines (disabling alone does not).
//   OnDestroy  - once, only if Awake ran, when the destruction of the component or its node
//                takes effect (see Scene::Destroy). OnDisable comes first if due, and the
//                routines end before it; a destroyed node's whole subtree is disabled first.
//   OnTriggerEnter2D - when a trigger area of this node begins to overlap another.
class Component : public Object {
  public:
    ~Component() override;

    Node& GetNode() const { return *m_node; }
    Scene& GetScene() const;
    Engine& GetEngine() const;

    bool Enabled() const { return m_enabled; }
    // Raises OnEnable/OnDisable when the node is active in the hierarchy.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Marked by Scene::Destroy; still takes part in the frame until the end of it.
    bool IsDestroyed() const { return m_destroyed; }

    template <class T>
    T* GetComponent() const;

    // Runs the routine's first step now and resumes it in later frames after Update. Refused,
    // with a warning, when the node is not active in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string name, Routine routine);
    // Stops every routine started under name.
    void StopRoutine(std::string_view name);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;
    std::size_t RoutineCount() const { return m_routines.size(); }

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    // True for types whose Update must run before every other (the game's clock).
    virtual bool UpdatesFirst() const { return false; }

  private:
    friend class Node;
    friend class Scene;
    friend class Physics2D;

    // Each step guards its own flag, so a repeated or out-of-turn call does nothing.
    void DeliverAwake();
    // Needs Awake done, the component enabled and its node active in the hierarchy.
    void DeliverEnable();
    // Needs Awake done, enabled, active, and not started yet.
    void DeliverStart();
    // Only after a delivered OnEnable.
    void DeliverDisable();
    // Only after Awake; afterwards the component takes no further hooks.
    void DeliverDestroy();

    void StopSlot(const std::shared_ptr<detail::RoutineSlot>& slot);
    void ForgetSlot(const detail::RoutineSlot* slot);

    Node* m_node = nullptr;
    std::uint64_t m_sequence = 0;
    std::size_t m_registryIndex = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableDelivered = false;
    bool m_destroyed = false;
    bool m_updatesFirst = false;
    std::vector<std::shared_ptr<detail::RoutineSlot>> m_routines;
};

}  // namespace engine

#include "engine/Node.h"

template <class T>
T* engine::Component::GetComponent() const {
    return m_node->GetComponent<T>();
}
