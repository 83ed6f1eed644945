/*
 * Collects input between frames and turns it into the state that queries read. The Queue methods
 * append pointer events or set flags; BeginFrame replays and copies these into the snapshot, and
 * the getters read that. Axes bypass this: a value set is what GetAxis reads from then on, without
 * waiting for BeginFrame.
 */
#include "engine/Input.h"

#include <cmath>

#include "engine/Mathf.h"

namespace engine {

void Input::QueuePointerMove(const Vector2& screenPosition) {
    m_queue.push_back({PointerEvent::Kind::Move, screenPosition});
}

void Input::QueuePointerDown(const Vector2& screenPosition) {
    m_queue.push_back({PointerEvent::Kind::Down, screenPosition});
}

void Input::QueuePointerUp(const Vector2& screenPosition) {
    m_queue.push_back({PointerEvent::Kind::Up, screenPosition});
}

void Input::QueueTouch(std::int64_t id, TouchPhase phase, const Vector2& screenPosition) {
    m_queuedKind = Kind::Touch;
    // The stick is offered the finger before the pointer is, and the return below keeps a finger
    // that steers from also pressing a button.
    if (phase == TouchPhase::Down && !m_stickFinger && m_stickClaim &&
        m_stickClaim(screenPosition)) {
        m_stickFinger = id;
    }
    if (m_stickFinger == id) {
        m_queuedStickPosition = screenPosition;
        m_queuedStickHeld = phase != TouchPhase::Up;
        if (phase == TouchPhase::Up) {
            m_stickFinger.reset();
        }
        return;
    }
    // A finger that lands while another is the pointer is not remembered, so its later moves and
    // lift match nothing, even once the first has lifted.
    if (phase == TouchPhase::Down && !m_pointerFinger) {
        m_pointerFinger = id;
        QueuePointerDown(screenPosition);
    } else if (m_pointerFinger == id && phase == TouchPhase::Move) {
        QueuePointerMove(screenPosition);
    } else if (m_pointerFinger == id && phase == TouchPhase::Up) {
        m_pointerFinger.reset();
        QueuePointerUp(screenPosition);
    }
}

void Input::QueueBackKey() {
    m_queuedKind = Kind::Keys;
    ++m_queuedBack;
}

void Input::QueueAction(InputAction action) {
    m_queuedKind = Kind::Keys;
    m_queuedActions.at(static_cast<std::size_t>(action)) = true;
}

void Input::QueueActionRepeat(InputAction action) {
    // Leaves m_queuedKind alone, so a key still held down does not switch LastKind back to Keys
    // after a touch.
    m_queuedRepeats.at(static_cast<std::size_t>(action)) = true;
}

bool Input::GetActionDown(InputAction action) const {
    const auto index = static_cast<std::size_t>(action);
    return m_actionsDown.at(index) || m_repeats.at(index);
}

bool Input::IsActionRepeat(InputAction action) const {
    const auto index = static_cast<std::size_t>(action);
    return m_repeats.at(index) && !m_actionsDown.at(index);
}

void Input::SetDeviceAxis(std::string_view axis, float value) {
    // Zero is an axis at rest and does not count as playing with keys.
    if (value != 0.0F) {
        m_queuedKind = Kind::Keys;
    }
    m_deviceAxes[std::string(axis)] = Mathf::Clamp(value, -1.0F, 1.0F);
}

void Input::SetVirtualAxis(std::string_view axis, float value) {
    m_virtualAxes[std::string(axis)] = Mathf::Clamp(value, -1.0F, 1.0F);
}

void Input::BeginFrame() {
    m_pointerDown = false;
    m_pointerUp = false;
    // Replayed in order, so a Down and Up in one frame set both flags and end with the pointer not
    // held. A second Down while held only moves the position.
    for (const PointerEvent& event : m_queue) {
        m_pointerPosition = event.position;
        if (event.kind == PointerEvent::Kind::Down && !m_pointerHeld) {
            m_pointerDown = true;
            m_pointerHeld = true;
            m_pointerDownPosition = event.position;
        } else if (event.kind == PointerEvent::Kind::Up && m_pointerHeld) {
            m_pointerUp = true;
            m_pointerHeld = false;
        }
    }
    m_queue.clear();
    if (m_queuedKind) {
        m_lastKind = *m_queuedKind;
        m_queuedKind.reset();
    }
    // Copied but not cleared, unlike the flags below: a finger resting on the stick sends no
    // events yet still holds it.
    m_stickTouchHeld = m_queuedStickHeld;
    m_stickTouchPosition = m_queuedStickPosition;
    m_backDown = m_queuedBack > 0;
    m_queuedBack = 0;
    m_actionsDown = m_queuedActions;
    m_queuedActions.fill(false);
    m_repeats = m_queuedRepeats;
    m_queuedRepeats.fill(false);
}

float Input::GetDeviceAxis(std::string_view axis) const {
    const auto it = m_deviceAxes.find(std::string(axis));
    return it != m_deviceAxes.end() ? it->second : 0.0F;
}

float Input::GetAxis(std::string_view axis) const {
    const float device = GetDeviceAxis(axis);
    const auto it = m_virtualAxes.find(std::string(axis));
    const float joystick = it != m_virtualAxes.end() ? it->second : 0.0F;
    // The larger deflection wins and a tie goes to the joystick: joystick 0.3 with device -1 gives
    // -1.
    return std::fabs(joystick) >= std::fabs(device) ? joystick : device;
}

}  // namespace engine
