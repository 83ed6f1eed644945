#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {

class Input;
class RectTransform;

// An on-screen stick on its background node (the node's own rect). A press inside the
// background starts a drag unless a widget outside the joystick lies on top there (the topmost
// graphic hit decides, as for buttons; give the background a raycastTarget image so that it
// also shields what lies below). While dragged, the axes are (pointer - centre) / radius per
// axis, clamped to the unit circle; on release they return to 0. When not dragged, the joystick
// mirrors the device axes (keys, gamepad), so the knob shows those too.
//
// Every frame, before other components update, it publishes its axes as Input's virtual
// Horizontal and Vertical axes and moves the knob.
class Joystick final : public Component {
  public:
    // Scene settings
    // Anchored at the background's centre; moved by axes × handleRange × half the background.
    Ref<RectTransform> knob;
    // Fraction of the background's radius the knob may travel.
    float handleRange = 1.0F;
    // Axes shorter than this read 0.
    float deadZone = 0.0F;

    // In [-1, 1], as published this frame.
    float Horizontal() const { return m_axes.x; }
    float Vertical() const { return m_axes.y; }
    Vector2 Direction() const { return m_axes; }
    // Dragged by the pointer or by a finger of its own.
    bool IsDragging() const { return m_dragging || m_touched; }

  protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    // Publishing first lets every reader of Input's axes see this frame's stick.
    bool UpdatesFirst() const override { return true; }

  private:
    bool PressStartsDrag(const Vector2& screenPosition) const;
    Vector2 DragAxes(const Vector2& pointer) const;
    void Apply(Vector2 axes, Input& input);

    Vector2 m_axes;
    bool m_dragging = false;
    bool m_touched = false;
};

}  // namespace engine
