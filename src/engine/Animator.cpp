/*
 * Holds parameter tables and a playback clock, and hands both to a driver function once per
 * Update. Awake records the node's local pose so that Rebind can return to it. Setters only store
 * values; they have no effect on the node until a driver reads them.
 */
#include "engine/Animator.h"

#include <cstdint>

#include "engine/Engine.h"
#include "engine/Node.h"

namespace engine {

namespace {

// Searches with find rather than operator[], so reading an unset id yields false or 0 without
// adding an entry, and works on const maps.
template <class Map>
typename Map::mapped_type Lookup(const Map& map, int id) {
    const auto it = map.find(id);
    return it != map.end() ? it->second : typename Map::mapped_type{};
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    constexpr std::uint32_t kOffsetBasis = 2166136261U;
    constexpr std::uint32_t kPrime = 16777619U;
    std::uint32_t hash = kOffsetBasis;
    for (const char c : name) {
        // The cast stops a signed char above 0x7F from sign-extending into the upper 24 bits,
        // which would make hashes differ between platforms.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= kPrime;
    }
    return static_cast<int>(hash);
}

void Animator::SetBool(int id, bool value) {
    m_bools[id] = value;
}

bool Animator::GetBool(int id) const {
    return Lookup(m_bools, id);
}

void Animator::SetFloat(int id, float value) {
    m_floats[id] = value;
}

float Animator::GetFloat(int id) const {
    return Lookup(m_floats, id);
}

void Animator::SetInteger(int id, int value) {
    m_integers[id] = value;
}

int Animator::GetInteger(int id) const {
    return Lookup(m_integers, id);
}

void Animator::SetTrigger(int id) {
    m_triggers.insert(id);
}

void Animator::ResetTrigger(int id) {
    m_triggers.erase(id);
}

bool Animator::IsTriggerSet(int id) const {
    return m_triggers.contains(id);
}

bool Animator::ConsumeTrigger(int id) {
    // erase returns how many ids it removed, 1 or 0, so testing and clearing are one step.
    return m_triggers.erase(id) > 0;
}

void Animator::Rebind() {
    m_bools.clear();
    m_floats.clear();
    m_integers.clear();
    m_triggers.clear();
    m_stateTime = 0.0F;
    // Without a captured pose the defaults are only initial values, and applying them would
    // overwrite the node's real placement.
    if (m_poseCaptured) {
        Node& node = GetNode();
        node.SetLocalPosition(m_defaultPosition);
        node.SetLocalEulerAngles(m_defaultEuler);
        node.SetLocalScale(m_defaultScale);
    }
}

void Animator::Awake() {
    const Node& node = GetNode();
    m_defaultPosition = node.LocalPosition();
    m_defaultEuler = node.LocalEulerAngles();
    m_defaultScale = node.LocalScale();
    m_poseCaptured = true;
}

void Animator::Update() {
    const float delta = GetEngine().GetTime().DeltaTime() * speed;
    // The clock advances before the driver runs, so StateTime already includes this frame's delta.
    m_stateTime += delta;
    if (driver) {
        // A copy, so that a driver may replace itself without ending its own call.
        const Driver current = driver;
        current(*this, delta);
    }
}

}  // namespace engine
