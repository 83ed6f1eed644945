/*
 * Keeps the scene tree: who owns a node, whether it is active and where it stands in the world.
 * Structural changes move the owning pointer between a parent's child list and the scene's lists,
 * then tell the scene. Active state flows down from parent to child and calls component hooks on
 * the way, and those hooks may change the tree again. World transforms work lazily: setters mark
 * the subtree dirty, and the next read recomputes from the topmost dirty ancestor down and issues
 * a new stamp.
 */
#include "engine/Node.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/Scene.h"

namespace engine {

namespace {
// A zero scale has no inverse; giving 0 for that axis keeps infinities and NaN from a division by
// zero out of the stored transforms.
float SafeDivide(float a, float b) {
    return b == 0.0F ? 0.0F : a / b;
}

Vector3 DivideScale(const Vector3& a, const Vector3& b) {
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}
}  // namespace

Node::Node(Scene& scene, std::string name) : m_scene(&scene), m_name(std::move(name)) {}

// Components go before children so that no component outlives the node it points at, and
// both go while the scene's registry is still there to unregister from.
Node::~Node() {
    m_components.clear();
    m_children.clear();
}

void Node::SetTag(std::string tag) {
    m_tag = std::move(tag);
    m_scene->StructureChanged();
}

// Under an inactive parent this records the flag and no hooks run, because the hierarchy state
// stays false. They follow when the parent becomes active and its refresh reaches this node.
void Node::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    Scene::WalkGuard guard(*m_scene);
    RefreshActive();
}

bool Node::IsDestroyed() const {
    for (const Node* node = this; node != nullptr; node = node->m_parent) {
        if (node->m_destroyed) {
            return true;
        }
    }
    return false;
}

// An unplaced node counts as having an inactive parent, so its whole subtree stays inactive
// whatever its own flags say.
bool Node::ParentActive() const {
    if (!m_placed) {
        return false;
    }
    return m_parent == nullptr || m_parent->m_activeInHierarchy;
}

void Node::RefreshActive() {
    const bool active = m_activeSelf && ParentActive();
    // Children depend on this value alone from above, so an unchanged value means the subtree
    // needs no visit.
    if (active == m_activeInHierarchy) {
        return;
    }
    m_activeInHierarchy = active;
    // Index loops: a hook may add components (delivered on their own) or change this state.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        // A hook that toggled this node has already run a nested refresh with the opposite hooks.
        // Going on would deliver stale ones to the remaining components.
        if (m_activeInHierarchy != active) {
            break;
        }
        Component& component = *m_components[i];
        if (active) {
            component.DeliverAwake();
            component.DeliverEnable();
        } else {
            component.DeliverDisable();
            component.StopAllRoutines();
        }
    }
    // Works on a copy of the pointers, since a hook may add, move or reorder children and so
    // invalidate iterators into m_children.
    std::vector<Node*> children;
    children.reserve(m_children.size());
    for (const auto& child : m_children) {
        children.push_back(child.get());
    }
    for (Node* child : children) {
        // A hook may have moved the child elsewhere; its new parent has already refreshed it.
        if (child->m_parent == this) {
            child->RefreshActive();
        }
    }
}

// The component is given its node, registered and stored before its hooks run, so Awake can
// already reach the node and find the component on it. On an inactive node the hooks wait for
// RefreshActive.
void Node::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.m_node = this;
    ref.m_updatesFirst = ref.UpdatesFirst();
    m_scene->Register(ref);
    m_components.push_back(std::move(component));
    MarkPlacementChanged();
    m_scene->StructureChanged();
    if (m_activeInHierarchy) {
        Scene::WalkGuard guard(*m_scene);
        ref.DeliverAwake();
        ref.DeliverEnable();
    }
}

// Hands ownership to the caller, who must store the result or the node is deleted with its
// subtree. The placed and active flags are left as they were, and a failed search throws before
// anything has changed.
std::unique_ptr<Node> Node::DetachFromParent() {
    auto* siblings = m_parent != nullptr ? &m_parent->m_children : &m_scene->m_roots;
    // From the back: children are destroyed last first, so clearing a level's objects finds
    // each one at once instead of scanning all that remain.
    const auto find = [this](std::vector<std::unique_ptr<Node>>& list) {
        const auto it = std::find_if(list.rbegin(), list.rend(),
                                     [this](const auto& n) { return n.get() == this; });
        // A reverse iterator's base is one past its element, so the step forward is needed to land
        // on the match: for the last of three, base() is the end and next(it).base() is index 2.
        return it == list.rend() ? list.end() : std::next(it).base();
    };
    auto it = find(*siblings);
    if (it == siblings->end() && m_parent == nullptr) {
        siblings = &m_scene->m_prototypes;
        it = find(*siblings);
    }
    if (it == siblings->end()) {
        throw std::logic_error("Node '" + m_name + "' is not placed in the scene");
    }
    std::unique_ptr<Node> self = std::move(*it);
    siblings->erase(it);
    m_parent = nullptr;
    m_scene->StructureChanged();
    return self;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    // A null parent alone doesn't mean the node is a root: an unplaced prototype has none either,
    // and must go on to be moved among the roots.
    if (parent == m_parent && (parent != nullptr || m_placed)) {
        return;
    }
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        throw std::invalid_argument("Node '" + m_name +
                                    "' cannot become a child of its own subtree");
    }
    if (parent != nullptr && parent->m_scene != m_scene) {
        throw std::invalid_argument("Node '" + m_name + "' cannot move to another scene");
    }
    // Read before detaching, while the old parent still defines them. The checks above come first
    // so that a refused move leaves the tree untouched.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    std::unique_ptr<Node> self = DetachFromParent();
    m_parent = parent;
    bool placed = true;
    if (parent != nullptr) {
        parent->m_children.push_back(std::move(self));
        placed = parent->m_placed;
    } else {
        m_scene->m_roots.push_back(std::move(self));
    }
    SetPlacedRecursive(placed);
    MarkPlacementChanged();

    if (worldPositionStays) {
        SetPosition(worldPosition);
        const Quaternion local =
            parent != nullptr ? parent->Rotation().Inverse() * worldRotation : worldRotation;
        // The rotation is stored directly instead of being rebuilt from Euler angles, which would
        // add rounding.
        m_localRotation = local;
        m_localEuler = local.ToEuler();
        // A world scale of 2 under a parent scaled by 4 becomes 0.5. Where the parent's scale is 0
        // the result is 0, and the old world scale cannot be kept.
        m_localScale =
            parent != nullptr ? DivideScale(worldScale, parent->LossyScale()) : worldScale;
        MarkPlacementChanged();
    }
    Scene::WalkGuard guard(*m_scene);
    // Comes last, because the hooks may read the position or parent and ParentActive needs the new
    // placed flag.
    RefreshActive();
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* node = m_parent; node != nullptr; node = node->m_parent) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

Node* Node::Child(std::size_t index) const {
    return m_children.at(index).get();
}

// Takes one name per round: "Row 0/Title" looks for "Row 0", then for "Title" below it. The first
// child with a matching name is followed without trying later namesakes, and an empty path returns
// this node.
Node* Node::FindChild(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current != nullptr) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : current->m_children) {
            if (child->m_name == name) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
}

std::size_t Node::SiblingIndex() const {
    const auto& siblings = m_parent != nullptr ? m_parent->m_children : m_scene->m_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    // Also the answer for a node that is not in the list, such as a prototype, so callers that
    // must tell the cases apart have to check the slot.
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    auto& siblings = m_parent != nullptr ? m_parent->m_children : m_scene->m_roots;
    const std::size_t current = SiblingIndex();
    if (current >= siblings.size() || siblings[current].get() != this) {
        return;
    }
    // The index is the final position, counted after removal: moving the first of four to 2 makes
    // it third. Larger values mean last.
    index = std::min(index, siblings.size() - 1);
    std::unique_ptr<Node> self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    m_scene->StructureChanged();
}

void Node::SetAsLastSibling() {
    const auto& siblings = m_parent != nullptr ? m_parent->m_children : m_scene->m_roots;
    // Without this check, size() - 1 would wrap round on an empty list.
    if (!siblings.empty()) {
        SetSiblingIndex(siblings.size() - 1);
    }
}

void Node::SetLocalPosition(const Vector3& position) {
    m_localPosition = position;
    MarkPlacementChanged();
}

void Node::SetLocalEulerAngles(const Vector3& degrees) {
    // Keeps the angles as given, so reading them back returns the same numbers and not an
    // equivalent set.
    m_localEuler = degrees;
    m_localRotation = Quaternion::Euler(degrees);
    MarkPlacementChanged();
}

void Node::SetLocalScale(const Vector3& scale) {
    m_localScale = scale;
    MarkPlacementChanged();
}

void Node::MarkPlacementChanged() {
    if (m_worldDirty) {
        return;
    }
    m_worldDirty = true;
    for (const auto& child : m_children) {
        child->MarkPlacementChanged();
    }
}

// The same sums in the same order as working each value out up the chain, so that a kept
// value is bit for bit the one a fresh walk would give.
void Node::RefreshWorld() const {
    if (!m_worldDirty) {
        return;
    }
    if (m_parent != nullptr) {
        m_parent->RefreshWorld();
        // For an unrotated parent at x = 10 with scale 2, a local x of 3 gives 10 + 2 * 3 = 16.
        m_worldPosition =
            m_parent->m_worldPosition + m_parent->m_worldRotation.Rotate(Vector3::Scale(
                                            m_parent->m_worldScale, m_localPosition));
        m_worldRotation = m_parent->m_worldRotation * m_localRotation;
        m_worldScale = Vector3::Scale(m_parent->m_worldScale, m_localScale);
    } else {
        m_worldPosition = m_localPosition;
        m_worldRotation = m_localRotation;
        m_worldScale = m_localScale;
    }
    // Stamps are issued on recomputing, not on marking, so several changes between two reads cost
    // one stamp.
    m_placementStamp = Scene::NewStamp();
    m_worldDirty = false;
}

std::uint64_t Node::PlacementStamp() const {
    // A dirty node still holds its old stamp, so it must be refreshed before the stamp is
    // compared.
    RefreshWorld();
    return m_placementStamp;
}

Vector3 Node::Position() const {
    RefreshWorld();
    return m_worldPosition;
}

void Node::SetPosition(const Vector3& position) {
    SetLocalPosition(m_parent != nullptr ? m_parent->InverseTransformPoint(position) : position);
}

Quaternion Node::Rotation() const {
    RefreshWorld();
    return m_worldRotation;
}

void Node::SetEulerAngles(const Vector3& degrees) {
    const Quaternion world = Quaternion::Euler(degrees);
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    const Quaternion local = m_parent != nullptr ? m_parent->Rotation().Inverse() * world : world;
    m_localRotation = local;
    m_localEuler = m_parent != nullptr ? local.ToEuler() : degrees;
    MarkPlacementChanged();
}

Vector3 Node::LossyScale() const {
    RefreshWorld();
    return m_worldScale;
}

Vector3 Node::TransformPoint(const Vector3& local) const {
    RefreshWorld();
    return m_worldPosition + m_worldRotation.Rotate(Vector3::Scale(m_worldScale, local));
}

Vector3 Node::InverseTransformPoint(const Vector3& world) const {
    RefreshWorld();
    // Undoes TransformPoint in reverse order: the 16 above gives (16 - 10) / 2 = 3. An axis with
    // zero scale yields 0.
    return DivideScale(m_worldRotation.Inverse().Rotate(world - m_worldPosition), m_worldScale);
}

// Changes the flags without running hooks; a refresh has to follow for the active state to catch
// up.
void Node::SetPlacedRecursive(bool placed) {
    m_placed = placed;
    for (const auto& child : m_children) {
        child->SetPlacedRecursive(placed);
    }
}

}  // namespace engine
