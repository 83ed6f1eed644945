/*
 * Owns the node trees and drives their frame: starts, updates, routines and the destruction that
 * hooks ask for. New nodes go through Place, which links them before activation hooks run; doomed
 * ones are flagged, queued as weak references and freed by FlushDestroyed. While m_running is set
 * or a WalkGuard is open, Destroy and LoadScene only queue, and the last guard to close or
 * EndFrame works the queues off. BeginFrame must therefore be paired with EndFrame, which clears
 * the flag holding everything back.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Hooks that keep destroying what their own OnDestroy creates would otherwise loop forever.
constexpr int kMaxFlushRounds = 64;
}  // namespace

Scene::WalkGuard::WalkGuard(Scene& scene) : m_scene(scene) {
    ++m_scene.m_walkDepth;
}

Scene::WalkGuard::~WalkGuard() {
    if (--m_scene.m_walkDepth == 0 && !m_scene.m_running) {
        m_scene.FlushDestroyed();
        if (m_scene.m_pendingLoad) {
            m_scene.PerformLoad();
        }
    }
}

Scene::Scene(Engine& engine) : m_engine(engine) {}

// Counting starts at 1, so a holder that initialises its stamp to 0, as SceneList does, finds its
// first comparison unequal and refreshes.
std::uint64_t Scene::NewStamp() {
    static std::uint64_t last = 0;
    return ++last;
}

Scene::~Scene() {
    m_tearingDown = true;
    m_running = false;
    // A load still queued is dropped, or the guards opened by DestroyNow would start building new
    // content in a dying scene.
    m_pendingLoad = nullptr;
    for (const auto& root : m_roots) {
        if (!root->m_destroyed) {
            root->m_destroyed = true;
            m_pendingNodes.emplace_back(root.get());
        }
    }
    FlushDestroyed();
    // Whatever the teardown hooks created goes without hooks.
    m_roots.clear();
    m_prototypes.clear();
}

void Scene::ReportHookException(Component& component, const char* hook, const char* what) {
    const std::string node = component.m_node != nullptr ? component.m_node->Name() : "?";
    Log::Error(std::string("Exception in ") + hook + " on node '" + node + "': " + what);
}

Node& Scene::CreateNode(std::string name, Node* parent) {
    auto node = std::make_unique<Node>(*this, std::move(name));
    Node& ref = *node;
    Place(std::move(node), parent);
    return ref;
}

Node& Scene::Instantiate(const Template& prefab, Node* parent) {
    if (!prefab.IsValid()) {
        throw std::invalid_argument("Cannot instantiate an empty template");
    }
    auto node = std::make_unique<Node>(*this, prefab.Name());
    Node& ref = *node;
    {
        // Configure runs while the node is still held here and not yet placed. The guard closes
        // before Place, so destruction requested by the template is settled first, unless a frame
        // or an outer walk holds it back.
        WalkGuard guard(*this);
        prefab.Configure(ref);
    }
    Place(std::move(node), parent);
    return ref;
}

void Scene::Place(std::unique_ptr<Node> node, Node* parent) {
    Node& ref = *node;
    ref.m_parent = parent;
    ref.MarkPlacementChanged();
    StructureChanged();
    bool placed = true;
    if (parent != nullptr) {
        // Under a parent that is itself not placed, the child stays unplaced too; its turn comes
        // when the subtree above it is placed.
        placed = parent->m_placed;
        parent->m_children.push_back(std::move(node));
    } else {
        m_roots.push_back(std::move(node));
    }
    ref.SetPlacedRecursive(placed);
    WalkGuard guard(*this);
    ref.RefreshActive();
}

void Scene::Destroy(Node& node) {
    if (node.m_destroyed) {
        return;
    }
    node.m_destroyed = true;
    m_pendingNodes.emplace_back(&node);
    if (!Deferring()) {
        FlushDestroyed();
    }
}

void Scene::Destroy(Component& component) {
    if (component.m_destroyed) {
        return;
    }
    component.m_destroyed = true;
    m_pendingComponents.emplace_back(&component);
    if (!Deferring()) {
        FlushDestroyed();
    }
}

void Scene::KeepAcrossLoads(Node& node) {
    // PerformLoad looks at the flag on roots alone, so a nested node has to become a root or it
    // would go down with its old parent.
    if (node.m_parent != nullptr) {
        node.SetParent(nullptr, true);
    }
    node.m_keepAcrossLoads = true;
}

void Scene::LoadScene(std::function<void(Scene&)> build) {
    // A non-empty m_pendingLoad is also the sign that a load is waiting, so an empty build becomes
    // a function that does nothing and the scene is still cleared. A second call before the load
    // happens replaces the first.
    m_pendingLoad = build ? std::move(build) : [](Scene&) {};
    if (!Deferring()) {
        PerformLoad();
    }
}

void Scene::PerformLoad() {
    // Taken out of the member first, because closing a guard below would otherwise find the load
    // still pending and start it again.
    const auto build = std::move(m_pendingLoad);
    m_pendingLoad = nullptr;
    {
        WalkGuard guard(*this);
        for (const auto& root : m_roots) {
            if (!root->m_keepAcrossLoads && !root->m_destroyed) {
                root->m_destroyed = true;
                m_pendingNodes.emplace_back(root.get());
            }
        }
    }
    FlushDestroyed();
    m_prototypes.clear();
    WalkGuard guard(*this);
    build(*this);
}

void Scene::FlushDestroyed() {
    // Destroying a node opens and closes guards that call back in here; the outer call's loop
    // picks up whatever was queued meanwhile.
    if (m_flushing) {
        return;
    }
    m_flushing = true;
    for (int round = 0; round < kMaxFlushRounds; ++round) {
        if (m_pendingNodes.empty() && m_pendingComponents.empty()) {
            break;
        }
        // Swapping the list out lets hooks queue more without touching the one being walked. If
        // destroying node A makes its hook destroy node B, and B's hook node C, rounds 0, 1 and 2
        // take one each and round 3 finds nothing left.
        const auto components = std::exchange(m_pendingComponents, {});
        for (const auto& ref : components) {
            if (Component* component = ref.Get()) {
                DestroyComponentNow(*component);
            }
        }
        const auto nodes = std::exchange(m_pendingNodes, {});
        for (const auto& ref : nodes) {
            // Gone already when an ancestor earlier in the list took it along.
            if (Node* node = ref.Get()) {
                DestroyNow(*node);
            }
        }
    }
    if (!m_pendingNodes.empty() || !m_pendingComponents.empty()) {
        Log::Error("Destruction did not settle: hooks keep destroying new objects");
    }
    m_flushing = false;
    CompactRegistry();
}

void Scene::DestroyNow(Node& node) {
    {
        WalkGuard guard(*this);
        node.SetPlacedRecursive(false);
        node.RefreshActive();
        std::vector<Component*> components;
        node.VisitDepthFirst(true, [&components](const Node& n) {
            for (const auto& component : n.m_components) {
                components.push_back(component.get());
            }
            return false;
        });
        // Weak references, collected before the first OnDestroy, so hooks may add or move nodes
        // without upsetting the loop, and a component that has gone is skipped.
        std::vector<Ref<Component>> refs(components.begin(), components.end());
        for (const auto& ref : refs) {
            if (Component* component = ref.Get()) {
                component->DeliverDestroy();
            }
        }
    }
    // The subtree is freed when this pointer leaves scope, after its hooks have run and the guard
    // has closed.
    const std::unique_ptr<Node> owned = node.DetachFromParent();
}

void Scene::DestroyComponentNow(Component& component) {
    WalkGuard guard(*this);
    component.DeliverDisable();
    component.StopAllRoutines();
    component.DeliverDestroy();
    auto& owned = component.m_node->m_components;
    auto it = std::find_if(owned.begin(), owned.end(),
                           [&component](const auto& c) { return c.get() == &component; });
    if (it != owned.end()) {
        const std::unique_ptr<Component> doomed = std::move(*it);
        owned.erase(it);
        component.m_node->MarkPlacementChanged();
        StructureChanged();
    }
}

void Scene::Register(Component& component) {
    component.m_sequence = m_nextSequence++;
    auto& list = component.m_updatesFirst ? m_updateFirst : m_updateNormal;
    component.m_registryIndex = list.size();
    list.push_back(&component);
}

void Scene::Unregister(Component& component) {
    auto& list = component.m_updatesFirst ? m_updateFirst : m_updateNormal;
    if (component.m_registryIndex < list.size() && list[component.m_registryIndex] == &component) {
        // A hole is left instead of erasing, because a phase may be stepping through this list by
        // index.
        list[component.m_registryIndex] = nullptr;
        m_registryDirty = true;
    }
}

void Scene::CompactRegistry() {
    if (!m_registryDirty || m_running) {
        return;
    }
    for (auto* list : {&m_updateFirst, &m_updateNormal}) {
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
        for (std::size_t i = 0; i < list->size(); ++i) {
            (*list)[i]->m_registryIndex = i;
        }
    }
    m_registryDirty = false;
}

void Scene::RegisterRoutine(std::shared_ptr<detail::RoutineSlot> slot) {
    m_routines.push_back(std::move(slot));
}

void Scene::StepRoutine(const std::shared_ptr<detail::RoutineSlot>& slot) {
    auto& promise = slot->handle.promise();
    promise.wait = detail::RoutineWait::None;
    slot->state = detail::RoutineState::Running;
    slot->handle.resume();
    if (promise.error) {
        const std::string node =
            slot->owner != nullptr ? slot->owner->GetNode().Name() : std::string("?");
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Log::Error("Exception in routine '" + slot->name + "' on node '" + node +
                       "': " + e.what());
        } catch (...) {
            Log::Error("Exception in routine '" + slot->name + "' on node '" + node +
                       "': unknown exception");
        }
        promise.error = nullptr;
    }
    // A routine cannot free its own frame while it is running, so a stop asked for during the step
    // only marks the slot and is carried out here. The promise lives in that frame and is gone
    // after destroy().
    if (slot->handle.done() || slot->state == detail::RoutineState::StopRequested) {
        slot->handle.destroy();
        slot->handle = {};
        slot->state = detail::RoutineState::Finished;
        if (slot->owner != nullptr) {
            slot->owner->ForgetSlot(slot.get());
        }
    } else {
        slot->state = detail::RoutineState::Waiting;
    }
}

std::size_t Scene::LiveRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_routines.begin(), m_routines.end(),
                      [](const auto& s) { return s->state != detail::RoutineState::Finished; }));
}

void Scene::BeginFrame() {
    m_running = true;
}

void Scene::RunStart() {
    if (!m_startsDue) {
        return;
    }
    // Cleared before the walk, so that a component enabled by a Start hook can raise it again for
    // the next frame.
    m_startsDue = false;
    for (auto* list : {&m_updateFirst, &m_updateNormal}) {
        const std::size_t count = list->size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Component* component = (*list)[i]) {
                component->DeliverStart();
            }
        }
    }
}

void Scene::RunUpdate() {
    RunPerFrame("Update", [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
    RunPerFrame("LateUpdate", [](Component& c) { c.LateUpdate(); });
}

void Scene::RunRoutines() {
    const Time& time = m_engine.GetTime();
    const std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, since a routine may start others and make m_routines reallocate during the step.
        const std::shared_ptr<detail::RoutineSlot> slot = m_routines[i];
        if (slot->state != detail::RoutineState::Waiting) {
            continue;
        }
        const auto& promise = slot->handle.promise();
        // At least one frame passes between steps: suspended in frame 10, a routine resumes in 11
        // at the earliest, even with a wait of zero seconds.
        bool due = time.FrameCount() > promise.suspendFrame;
        if (promise.wait == detail::RoutineWait::Seconds) {
            due = due && time.TimeSinceStart() + 1e-9 >= promise.resumeAt;
        }
        if (due) {
            StepRoutine(slot);
        }
    }
    m_routines.erase(
        std::remove_if(m_routines.begin(), m_routines.end(),
                       [](const auto& s) { return s->state == detail::RoutineState::Finished; }),
        m_routines.end());
}

void Scene::EndFrame() {
    // Flushed while m_running is still set, so no guard closing inside the flush can start a
    // queued load. That also makes the flush skip compaction, hence the separate call below.
    FlushDestroyed();
    m_running = false;
    CompactRegistry();
    if (m_pendingLoad) {
        PerformLoad();
    }
}

Node* Scene::FindWithTag(std::string_view tag) const {
    Node* found = nullptr;
    // Returning true ends the walk of one root only; VisitAll goes on to the next, so the null
    // check keeps a later root from replacing the first match.
    VisitAll(false, [&](const Node& node) {
        if (found == nullptr && node.CompareTag(tag)) {
            found = const_cast<Node*>(&node);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
        }
        return found != nullptr;
    });
    return found;
}

std::vector<Node*> Scene::FindNodesWithTag(std::string_view tag) const {
    std::vector<Node*> found;
    VisitAll(false, [&](const Node& node) {
        if (node.CompareTag(tag)) {
            found.push_back(
                const_cast<Node*>(&node));  // NOLINT(cppcoreguidelines-pro-type-const-cast)
        }
        return false;
    });
    return found;
}

Node* Scene::Find(std::string_view nameOrPath) const {
    if (const auto slash = nameOrPath.find('/'); slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        // Roots may share a name, so each match is tried: "Hud/Menu/Play" asks the roots called
        // Hud for "Menu/Play" until one has it. An inactive root is accepted here, unlike in the
        // search by plain name.
        for (const auto& root : m_roots) {
            if (root->Name() == rootName) {
                if (Node* node = root->FindChild(nameOrPath.substr(slash + 1))) {
                    return node;
                }
            }
        }
        return nullptr;
    }
    Node* found = nullptr;
    VisitAll(false, [&](const Node& node) {
        if (found == nullptr && node.Name() == nameOrPath) {
            found = const_cast<Node*>(&node);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
        }
        return found != nullptr;
    });
    return found;
}

Node& Scene::BuildPrototype(const Template& prefab) {
    auto node = std::make_unique<Node>(*this, prefab.Name());
    node->m_activeSelf = false;
    Node& ref = *node;
    // Kept apart from m_roots and not placed, so the scene's searches pass it by.
    m_prototypes.push_back(std::move(node));
    WalkGuard guard(*this);
    prefab.Configure(ref);
    return ref;
}

}  // namespace engine
