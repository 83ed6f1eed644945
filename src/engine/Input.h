#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/InputAction.h"
#include "engine/Vector2.h"

namespace engine {

// Input as the game sees it: one snapshot per frame, taken at the start of Engine::Tick.
// The front end queues what happened since the last frame; queries answer for the snapshot, so
// every component sees the same state all frame long.
//
// Pointer positions are screen pixels with the origin at the bottom-left corner, y up.
//
// Touches (a front end that reads fingers itself) share out the screen: a finger that lands in
// the on-screen stick's area while no other finger holds it drives the stick alone; the first
// finger elsewhere is the pointer, which presses buttons; further fingers are ignored until one
// of those lifts. So one thumb steers while the other presses meat or pause.
class Input final {
  public:
    enum class TouchPhase { Down, Move, Up };
    // How the player last played: with keys or buttons (keyboard, gamepad), or with fingers.
    // The mouse does not change it.
    enum class Kind { Keys, Touch };

    static constexpr const char* kHorizontal = "Horizontal";
    static constexpr const char* kVertical = "Vertical";

    // --- fed by the front end ---------------------------------------------------------
    void QueuePointerMove(const Vector2& screenPosition);
    void QueuePointerDown(const Vector2& screenPosition);
    void QueuePointerUp(const Vector2& screenPosition);
    void QueueBackKey();
    // One press of an action (navigation, submit, pause); presses within one frame count once.
    void QueueAction(InputAction action);
    // A held key's auto-repeat of an action: down like a press, but marked as a repeat unless a
    // press of the action comes in the same frame.
    void QueueActionRepeat(InputAction action);
    // A device's value for an axis (keys, gamepad stick), in [-1, 1]; held until changed.
    void SetDeviceAxis(std::string_view axis, float value);
    // A finger's event; id tells fingers apart.
    void QueueTouch(std::int64_t id, TouchPhase phase, const Vector2& screenPosition);
    // Takes the snapshot for a new frame. Called by Engine::Tick.
    void BeginFrame();

    // --- read by the game -------------------------------------------------------------
    // Pressed during this frame (also true for a press and release within one frame).
    bool GetPointerDown() const { return m_pointerDown; }
    bool GetPointerUp() const { return m_pointerUp; }
    bool GetPointerHeld() const { return m_pointerHeld; }
    const Vector2& PointerPosition() const { return m_pointerPosition; }
    // The position at which the pointer went down this frame (for a quick click).
    const Vector2& PointerDownPosition() const { return m_pointerDownPosition; }
    bool GetBackKeyDown() const { return m_backDown; }
    // Pressed or repeated during this frame.
    bool GetActionDown(InputAction action) const;
    // Down this frame through auto-repeat alone: the key has been held since an earlier frame.
    bool IsActionRepeat(InputAction action) const;

    // Keys until the first finger; then whichever was used last, as of this frame.
    Kind LastKind() const { return m_lastKind; }
    // The finger on the stick: held, and where it is, for this frame.
    bool StickTouchHeld() const { return m_stickTouchHeld; }
    const Vector2& StickTouchPosition() const { return m_stickTouchPosition; }
    // Asked when a finger lands while no finger holds the stick: true when it lands on the
    // stick. Set by the on-screen joystick while it is enabled; empty, no finger takes a stick.
    using StickClaim = std::function<bool(const Vector2& screenPosition)>;
    void SetStickClaim(StickClaim claim) { m_stickClaim = std::move(claim); }

    // The on-screen joystick publishes its axes here each frame.
    void SetVirtualAxis(std::string_view axis, float value);
    // The axis value the game steers by: the joystick's where it has one, else the device's
    // (arrow keys, WASD, gamepad). Unknown axes read 0.
    float GetAxis(std::string_view axis) const;
    float GetDeviceAxis(std::string_view axis) const;

  private:
    struct PointerEvent {
        enum class Kind { Move, Down, Up } kind;
        Vector2 position;
    };

    std::vector<PointerEvent> m_queue;
    StickClaim m_stickClaim;
    std::optional<Kind> m_queuedKind;
    Kind m_lastKind = Kind::Keys;
    std::optional<std::int64_t> m_stickFinger;
    std::optional<std::int64_t> m_pointerFinger;
    bool m_queuedStickHeld = false;
    Vector2 m_queuedStickPosition;
    bool m_stickTouchHeld = false;
    Vector2 m_stickTouchPosition;
    int m_queuedBack = 0;
    bool m_pointerDown = false;
    bool m_pointerUp = false;
    bool m_pointerHeld = false;
    bool m_backDown = false;
    std::array<bool, kInputActionCount> m_queuedActions{};
    std::array<bool, kInputActionCount> m_actionsDown{};
    std::array<bool, kInputActionCount> m_queuedRepeats{};
    std::array<bool, kInputActionCount> m_repeats{};
    Vector2 m_pointerPosition;
    Vector2 m_pointerDownPosition;
    std::unordered_map<std::string, float> m_deviceAxes;
    std::unordered_map<std::string, float> m_virtualAxes;
};

}  // namespace engine
