#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/Ref.h"
#include "engine/TintSource.h"

namespace engine {

// A pressable widget. The EventSystem presses it when a pointer goes down on it (the topmost
// graphic hit belongs to its node or to a node below it) and clicks it when the pointer comes
// up over it again. The front end draws the state: CurrentTint() on the target graphic (see
// Graphic::TintedColor), and the whole button sunk by a few pixels while IsPressed().
class Button final : public Component, public TintSource {
  public:
    // Scene settings
    // Raised once per completed click, from the EventSystem's Update.
    Event<> onClick;
    // The graphic that shows the tint; the first Graphic on the node at Awake when left empty.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78F, 0.78F, 0.78F, 1.0F};
    Color disabledColor{1.0F, 1.0F, 1.0F, 0.5F};
    // Where keyboard and gamepad focus lands first on the screen that shows this button (see
    // EventSystem); the first in reading order when no candidate has it.
    bool selectOnOpen = false;

    // A button that is not interactable never clicks, but still blocks presses from what lies
    // below it. Turning it off releases a press.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // Held down by the pointer, which is still over it.
    bool IsPressed() const { return m_pressed; }
    // disabledColor when not interactable, else pressedColor while pressed, else normalColor.
    Color CurrentTint() const;
    // Raises onClick as a completed click would: only when interactable, enabled and active.
    void Click();
    // CurrentTint() for the target graphic; only its alpha for the button's other graphics.
    Color TintFor(const Graphic& graphic) const override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    friend class EventSystem;

    void SetPressed(bool pressed) { m_pressed = pressed; }

    bool m_interactable = true;
    bool m_pressed = false;
};

}  // namespace engine
