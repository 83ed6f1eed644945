#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Template.h"

namespace engine {

class Engine;

// The scene graph: root nodes, the component registry that drives the frame's phases, the
// routine scheduler and deferred destruction.
//
// Structural changes (creating, destroying, moving nodes) are allowed inside any hook. While
// a frame runs, or while the scene is walked from outside a frame (activation, queries with
// hooks), destruction is deferred: a destroyed node stays active and visible to queries until
// the flush, and takes no part in anything after it.
class Scene final {
  public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return m_engine; }

    // A new active node, placed under parent or as a root.
    Node& CreateNode(std::string name, Node* parent = nullptr);
    // Builds the template's subtree, then places it: Awake and OnEnable run for the subtree
    // (depth first, components in order) once every component of it exists.
    Node& Instantiate(const Template& prefab, Node* parent = nullptr);
    // Immediate when no frame is running and nothing is being walked; otherwise at the end of
    // the frame (or of the walk). Destroying twice is harmless.
    void Destroy(Node& node);
    void Destroy(Component& component);
    // Keeps a node (moved to the roots) when LoadScene replaces everything else.
    void KeepAcrossLoads(Node& node);
    // Destroys every root not kept across loads, then builds the new content. Inside a frame it
    // happens after that frame's deferred destruction.
    void LoadScene(std::function<void(Scene&)> build);

    std::size_t RootCount() const { return m_roots.size(); }
    Node* Root(std::size_t index) const { return m_roots.at(index).get(); }
    // First component of type T on a node active in the hierarchy (any node if asked).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    Node* FindWithTag(std::string_view tag) const;
    std::vector<Node*> FindNodesWithTag(std::string_view tag) const;
    // First active node with this name anywhere, or a '/' path from a root.
    Node* Find(std::string_view nameOrPath) const;

    // Changes whenever the hierarchy may have changed shape: a node placed, moved, reordered,
    // retagged or removed, a component added or removed (not when one is switched on or off).
    // Lists of a kind of component in hierarchy order stay right while it stays the same.
    // Unique across scenes, like every stamp from NewStamp.
    std::uint64_t StructureStamp() const { return m_structureStamp; }
    // A value no stamp has had before in this process.
    static std::uint64_t NewStamp();

    // True inside Engine::Tick.
    bool IsRunning() const { return m_running; }
    std::size_t LiveRoutineCount() const;

    // Frame phases, called by Engine::Tick in this order.
    void BeginFrame();
    void RunStart();
    void RunUpdate();
    void RunRoutines();
    void RunLateUpdate();
    void EndFrame();

    // Calls a hook, logging an exception that escapes it; the frame goes on.
    template <class F>
    static void SafeCall(Component& component, const char* hook, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            ReportHookException(component, hook, e.what());
        } catch (...) {
            ReportHookException(component, hook, "unknown exception");
        }
    }

  private:
    friend class Node;
    friend class Component;
    friend class Template;

    // Defers structural changes while in scope; the outermost guard outside a frame flushes.
    class WalkGuard final {
      public:
        explicit WalkGuard(Scene& scene);
        ~WalkGuard();
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;

      private:
        Scene& m_scene;
    };

    static void ReportHookException(Component& component, const char* hook, const char* what);
    bool Deferring() const { return m_running || m_walkDepth > 0; }
    void Register(Component& component);
    void Unregister(Component& component);
    void StructureChanged() { m_structureStamp = NewStamp(); }
    void RegisterRoutine(std::shared_ptr<detail::RoutineSlot> slot);
    // Runs one step of a routine and drops it when it ends or was stopped during the step.
    void StepRoutine(const std::shared_ptr<detail::RoutineSlot>& slot);
    void Place(std::unique_ptr<Node> node, Node* parent);
    void FlushDestroyed();
    void DestroyNow(Node& node);
    void DestroyComponentNow(Component& component);
    void CompactRegistry();
    void PerformLoad();
    Node& BuildPrototype(const Template& prefab);
    template <class F>
    void VisitAll(bool includeInactive, F&& visit) const;
    // Calls hook on every started, enabled component of an active node, run-first types first,
    // each in creation order; components created meanwhile wait for the next frame.
    template <class F>
    void RunPerFrame(const char* name, F&& hook);

    Engine& m_engine;
    std::vector<std::unique_ptr<Node>> m_roots;
    std::vector<std::unique_ptr<Node>> m_prototypes;
    std::vector<Component*> m_updateFirst;
    std::vector<Component*> m_updateNormal;
    bool m_registryDirty = false;
    std::vector<std::shared_ptr<detail::RoutineSlot>> m_routines;
    std::vector<Ref<Node>> m_pendingNodes;
    std::vector<Ref<Component>> m_pendingComponents;
    std::function<void(Scene&)> m_pendingLoad;
    std::uint64_t m_nextSequence = 1;
    std::uint64_t m_structureStamp = NewStamp();
    int m_walkDepth = 0;
    bool m_running = false;
    // A component may be due its Start: one was enabled on an active node since the last
    // RunStart (the only way a component becomes due), so frames without one skip the walk.
    bool m_startsDue = false;
    bool m_flushing = false;
    bool m_tearingDown = false;
};

template <class F>
void Scene::VisitAll(bool includeInactive, F&& visit) const {
    for (const auto& root : m_roots) {
        root->VisitDepthFirst(includeInactive, visit);
    }
}

template <class F>
void Scene::RunPerFrame(const char* name, F&& hook) {
    for (auto* list : {&m_updateFirst, &m_updateNormal}) {
        const std::size_t count = list->size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* component = (*list)[i];
            if (component != nullptr && component->m_started && component->m_enabled &&
                component->m_node->m_activeInHierarchy) {
                SafeCall(*component, name, [&hook, component] { hook(*component); });
            }
        }
    }
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    VisitAll(includeInactive, [&](const Node& node) {
        if (found == nullptr) {
            found = node.GetComponent<T>();
        }
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    VisitAll(includeInactive, [&](const Node& node) {
        for (T* match : node.GetComponents<T>()) {
            found.push_back(match);
        }
        return false;
    });
    return found;
}

}  // namespace engine
