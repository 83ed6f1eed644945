/*
 * Turns changes of state into lifecycle hooks and keeps the component's coroutines. The Deliver
 * steps read and set the same few flags, and each hook runs through Scene::SafeCall. A routine
 * lives in a shared slot listed both here and with the scene; its state decides whether stopping
 * it destroys the frame at once or only leaves a request.
 */
#include "engine/Component.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

Component::~Component() {
    StopAllRoutines();
    if (m_node != nullptr) {
        m_node->GetScene().Unregister(*this);
    }
}

Scene& Component::GetScene() const {
    return m_node->GetScene();
}

Engine& Component::GetEngine() const {
    return GetScene().GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    // Stored even when no hook can run yet, since DeliverEnable reads it later. It must also
    // change before the call below, or DeliverEnable would still see the component as disabled and
    // return.
    m_enabled = enabled;
    if (m_node == nullptr || !m_node->ActiveInHierarchy() || !m_awoken) {
        return;
    }
    Scene::WalkGuard guard(GetScene());
    if (enabled) {
        DeliverEnable();
    } else {
        DeliverDisable();
    }
}

void Component::DeliverAwake() {
    if (m_awoken) {
        return;
    }
    // Set before the hook, so a nested call returns at once. SetEnabled(false) inside Awake then
    // gets as far as DeliverDisable, which does nothing because no OnEnable was delivered.
    m_awoken = true;
    Scene::SafeCall(*this, "Awake", [this] { Awake(); });
}

void Component::DeliverEnable() {
    if (!m_awoken || !m_enabled || m_enableDelivered || !m_node->ActiveInHierarchy()) {
        return;
    }
    m_enableDelivered = true;
    if (!m_started) {
        GetScene().m_startsDue = true;
    }
    Scene::SafeCall(*this, "OnEnable", [this] { OnEnable(); });
}

void Component::DeliverStart() {
    if (m_started || !m_awoken || !m_enabled || !m_node->ActiveInHierarchy()) {
        return;
    }
    m_started = true;
    Scene::SafeCall(*this, "Start", [this] { Start(); });
}

void Component::DeliverDisable() {
    if (!m_enableDelivered) {
        return;
    }
    m_enableDelivered = false;
    Scene::SafeCall(*this, "OnDisable", [this] { OnDisable(); });
}

void Component::DeliverDestroy() {
    if (!m_awoken) {
        return;
    }
    // Cleared before the hook, which shuts DeliverEnable, DeliverStart and a second DeliverDestroy
    // even for calls made from inside OnDestroy.
    m_awoken = false;
    Scene::SafeCall(*this, "OnDestroy", [this] { OnDestroy(); });
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_node != nullptr && m_node->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return StartRoutine(std::string(), std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
    auto handle = routine.Release();
    if (!handle) {
        return {};
    }
    if (m_node == nullptr || !m_node->ActiveInHierarchy()) {
        Log::Warning("Routine not started: its node is inactive");
        handle.destroy();
        return {};
    }
    auto slot = std::make_shared<detail::RoutineSlot>();
    slot->handle = handle;
    slot->name = std::move(name);
    slot->owner = this;
    handle.promise().time = &GetEngine().GetTime();
    // Listed before the first step, because the routine's body runs inside StepRoutine and may
    // already stop itself by name or ask whether it is running.
    m_routines.push_back(slot);
    Scene& scene = GetScene();
    scene.RegisterRoutine(slot);
    Scene::WalkGuard guard(scene);
    scene.StepRoutine(slot);
    return RoutineHandle(slot);
}

void Component::StopRoutine(std::string_view name) {
    // Iterates over a copy, as StopSlot erases from m_routines. With slots named a, b, a, stopping
    // a removes both without disturbing the loop.
    const auto routines = m_routines;
    for (const auto& slot : routines) {
        if (slot->name == name) {
            StopSlot(slot);
        }
    }
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (auto slot = handle.Slot().lock(); slot && slot->owner == this) {
        StopSlot(slot);
    }
}

void Component::StopAllRoutines() {
    const auto routines = m_routines;
    for (const auto& slot : routines) {
        StopSlot(slot);
    }
}

// A slot in StopRequested counts as not running, although it stays in m_routines and RoutineCount
// still includes it.
bool Component::IsRoutineRunning(std::string_view name) const {
    return std::any_of(m_routines.begin(), m_routines.end(), [&](const auto& slot) {
        return slot->name == name && (slot->state == detail::RoutineState::Waiting ||
                                      slot->state == detail::RoutineState::Running);
    });
}

void Component::StopSlot(const std::shared_ptr<detail::RoutineSlot>& slot) {
    switch (slot->state) {
        case detail::RoutineState::Finished:
            return;
        case detail::RoutineState::Running:
        case detail::RoutineState::StopRequested:
            // Never destroy a coroutine frame from inside itself; the scheduler drops it after the
            // step.
            slot->state = detail::RoutineState::StopRequested;
            return;
        case detail::RoutineState::Waiting:
            break;
    }
    // Only a waiting routine gets here: it is suspended, so its frame can be destroyed directly.
    // Finished then makes a later stop return early.
    slot->handle.destroy();
    slot->handle = {};
    slot->state = detail::RoutineState::Finished;
    ForgetSlot(slot.get());
}

void Component::ForgetSlot(const detail::RoutineSlot* slot) {
    m_routines.erase(std::remove_if(m_routines.begin(), m_routines.end(),
                                    [slot](const auto& s) { return s.get() == slot; }),
                     m_routines.end());
}

}  // namespace engine
