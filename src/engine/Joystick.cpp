/*
 * Turns a press, a finger or the device axes into one pair of axes per frame, publishes it to
 * Input and moves the knob to match. Update picks the source, DragAxes converts a screen position
 * into axes, and Apply limits, stores and publishes the result. PressStartsDrag decides which
 * presses count, for the pointer here and for fingers through the claim that OnEnable hands to
 * Input and OnDisable withdraws.
 */
#include "engine/Joystick.h"

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"

namespace engine {

namespace {

Vector2 ClampToUnitCircle(const Vector2& v) {
    return v.SqrLength() > 1.0F ? v.Normalized() : v;
}

}  // namespace

void Joystick::Update() {
    Input& input = GetEngine().GetInput();
    if (input.GetPointerDown()) {
        m_dragging = PressStartsDrag(input.PointerDownPosition());
    }
    // Checked after the press, so that a press already released this frame does not leave a drag
    // running.
    if (m_dragging && !input.GetPointerHeld()) {
        m_dragging = false;
    }
    m_touched = input.StickTouchHeld();
    Vector2 axes(input.GetDeviceAxis(Input::kHorizontal), input.GetDeviceAxis(Input::kVertical));
    // A finger wins over a dragged pointer, and either one replaces the device axes instead of
    // adding to them.
    if (m_touched) {
        axes = DragAxes(input.StickTouchPosition());
    } else if (m_dragging) {
        axes = DragAxes(input.PointerPosition());
    }
    Apply(axes, input);
}

void Joystick::OnEnable() {
    // A finger takes the stick where a press of the pointer would start a drag.
    GetEngine().GetInput().SetStickClaim(
        [this](const Vector2& screenPosition) { return PressStartsDrag(screenPosition); });
}

void Joystick::OnDisable() {
    m_dragging = false;
    m_touched = false;
    // The claim captures this, so Input must not keep it once the joystick is disabled.
    GetEngine().GetInput().SetStickClaim(nullptr);
    // A stick that goes away mid-drag must not leave the player running.
    Apply(Vector2::Zero(), GetEngine().GetInput());
}

void Joystick::Awake() {
    if (GetComponent<RectTransform>() == nullptr) {
        GetNode().AddComponent<RectTransform>();
    }
}

bool Joystick::PressStartsDrag(const Vector2& screenPosition) const {
    const auto* background = GetComponent<RectTransform>();
    if (background == nullptr || !background->WorldRect().Contains(screenPosition)) {
        return false;
    }
    const std::vector<Graphic*> hits = EventSystem::RaycastAll(GetScene(), screenPosition);
    if (hits.empty()) {
        return true;
    }
    const Node& top = hits.front()->GetNode();
    return &top == &GetNode() || top.IsChildOf(GetNode());
}

Vector2 Joystick::DragAxes(const Vector2& pointer) const {
    const auto* background = GetComponent<RectTransform>();
    if (background == nullptr) {
        return Vector2::Zero();
    }
    const Rect area = background->WorldRect();
    const Vector2 radius = area.Size() * 0.5F;
    const Vector2 offset = pointer - area.Center();
    // With a 200 by 200 background, an offset of (50, -100) gives (0.5, -1); Apply does the
    // clamping. An axis without extent reads 0, which avoids a division by zero.
    return {radius.x > 0.0F ? offset.x / radius.x : 0.0F,
            radius.y > 0.0F ? offset.y / radius.y : 0.0F};
}

void Joystick::Apply(Vector2 axes, Input& input) {
    axes = ClampToUnitCircle(axes);
    // The test is on the length of both axes together: with a deadZone of 0.2, axes of (0.15,
    // 0.15) are about 0.21 long and pass unchanged.
    if (axes.Length() < deadZone) {
        axes = Vector2::Zero();
    }
    m_axes = axes;
    const auto* background = GetComponent<RectTransform>();
    if (RectTransform* handle = knob.Get(); handle != nullptr && background != nullptr) {
        handle->SetAnchoredPosition(Vector2::Scale(axes, background->Size()) * 0.5F * handleRange);
    }
    input.SetVirtualAxis(Input::kHorizontal, axes.x);
    input.SetVirtualAxis(Input::kVertical, axes.y);
}

}  // namespace engine
