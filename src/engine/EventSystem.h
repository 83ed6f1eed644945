#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {

class Button;
class Graphic;
class Scene;

// Sends the pointer to the UI: one per scene. Every Update it reads the frame's input:
//   - on a press, the topmost graphic hit at the press position decides: the first Button on
//     its node or above it is pressed when that button is interactable (enabled, active); a
//     non-interactable button, or a graphic with no button, swallows the press;
//   - while held, the button shows pressed only while the pointer is still over it;
//   - on release over the same button (again by the topmost hit), onClick is raised once.
// A press and release within one frame click. A release followed by a new press within one
// frame ends the old press at the new press position.
class EventSystem final : public Component {
  public:
    // Every raycastTarget graphic drawn by an active canvas whose world rect contains the screen
    // point (pixels, origin bottom-left), topmost first: higher canvas sortingOrder first, then
    // the reverse of the draw order.
    static std::vector<Graphic*> RaycastAll(Scene& scene, const Vector2& screenPosition);
    // True when a ray cast at the current pointer position hits at least one graphic.
    static bool IsPointerOverUI(Scene& scene);
    // The button a press at this point goes to, by the rule above; null when none would.
    static Button* ButtonAt(Scene& scene, const Vector2& screenPosition);

    // The button held down since the press; null when none.
    Button* PressedButton() const { return m_pressed.Get(); }

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void Release(const Vector2& screenPosition);

    Ref<Button> m_pressed;
};

}  // namespace engine
