#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/InputAction.h"
#include "engine/Rect.h"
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
//
// Keyboard and gamepad reach the same buttons through one focused button, chosen among the
// focus candidates: interactable, active buttons that a press at their centre would reach, drawn
// by the canvases of the highest sortingOrder that hold any (so focus never goes under a popup).
//   - NavigateUp/Down/Left/Right move the focus to the nearest candidate that way, judged from
//     the centre of the focused button's rect; nothing happens when none lies that way;
//   - Submit clicks the focused button as a completed pointer click would;
//   - with no focused candidate, the first of either only focuses the default: the candidate
//     marked selectOnOpen, else the first in reading order (top row first, then leftmost).
// Moves are reversible: the way back from a move returns to the button it came from, while
// that is still a candidate. Of candidates equally near, the one marked selectOnOpen wins.
// Keyboard or gamepad use shows the focus marker and a pointer press hides it (the pressed
// button takes the focus). A focus that stops being a candidate (its screen closed, a popup
// opened) moves at the end of the frame, so the marker is always drawn on the button that
// Submit would click: back to the latest button that lost the focus to what covered it and is a
// candidate again (the one that opened the popup now closed), else to the default.
// A key held when the candidates changed like this, or when navigation came back on, belongs to
// what came before: its auto-repeats do not navigate until it is pressed again.
class EventSystem final : public Component {
  public:
    // Scene settings
    // Whether keyboard and gamepad reach the buttons. The game turns it off while the arrows
    // steer and the keys have their own meaning: the marker hides and neither Navigate nor
    // Submit acts (the focused button is kept for when it comes back on). The pointer is not
    // affected.
    bool navigationEnabled = true;

    // Every raycastTarget graphic drawn by an active canvas whose world rect contains the screen
    // point (pixels, origin bottom-left), topmost first: higher canvas sortingOrder first, then
    // the reverse of the draw order.
    static std::vector<Graphic*> RaycastAll(Scene& scene, const Vector2& screenPosition);
    // True when a ray cast at the current pointer position hits at least one graphic.
    static bool IsPointerOverUI(Scene& scene);
    // The button a press at this point goes to, by the rule above; null when none would.
    static Button* ButtonAt(Scene& scene, const Vector2& screenPosition);

    // The focus candidates as described above, in draw order.
    static std::vector<Button*> FocusCandidates(Scene& scene);
    // The rect focus is judged by and drawn around, in screen pixels: the button node's rect,
    // else that of its target graphic, else of the first graphic below it; empty when none.
    static Rect FocusRectOf(const Button& button);

    // Lets go of the button held down without a click, for a press that turned into a drag
    // of something else (a scrolling map under its buttons).
    void CancelPress();
    // The button held down since the press; null when none.
    Button* PressedButton() const { return m_pressed.Get(); }
    // The button keyboard and gamepad input goes to; null when none. It may have stopped being
    // a candidate since it was focused; the next action then focuses the default instead.
    Button* FocusedButton() const { return m_focused.Get(); }
    // Moves the focus (null clears it), e.g. to a screen's first choice when it opens. Whether
    // the marker shows is left as it was.
    void SetFocus(Button* button);
    // Moves the focus and shows the marker at once, for a question that waits for the keyboard's
    // answer before anything else (the first Enter then presses what the marker shows).
    void ShowFocus(Button* button);
    // The candidate a move that way from button goes to by the layout alone (no way back
    // remembered); null when none lies that way. direction is one of the Navigate actions.
    static Button* NeighbourOf(Scene& scene, const Button& button, InputAction direction);
    // True when the focus marker is to be drawn: keyboard or gamepad input came after the last
    // pointer press, and the focused button is a candidate.
    bool FocusVisible() const;

  protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    // The last move, for the way back.
    struct Move {
        Ref<Button> from;
        Ref<Button> to;
        InputAction action = InputAction::NavigateUp;
    };

    void UpdatePointer();
    void UpdateFocus();
    // The candidate a move by action from focused goes to; null when none.
    Button* Step(const std::vector<Button*>& candidates, Button& focused, InputAction action);
    // Where the focus goes once it is no longer a candidate.
    Button* Refocus(const std::vector<Button*>& candidates);
    void ForgetHeldKeys();
    void Release(const Vector2& screenPosition);

    Ref<Button> m_pressed;
    Ref<Button> m_focused;
    bool m_focusVisible = false;
    bool m_wasEnabled = true;
    Move m_lastMove;
    // Buttons that lost the focus to what covered them, most recent last.
    std::vector<Ref<Button>> m_lostFocus;
    // Per Navigate action: held since before the candidates last changed.
    std::array<bool, 4> m_heldBefore{};
};

}  // namespace engine
