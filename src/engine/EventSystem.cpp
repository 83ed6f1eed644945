/*
 * Turns pointer and navigation input into button presses, clicks and a focus. Both paths rest on
 * one list of graphics in draw order, searched from the back so that the topmost graphic is met
 * first. Update handles the pointer before the keys, so a key pressed in the same frame shows the
 * focus again after a pointer press hid it. LateUpdate then replaces a visible focus that can no
 * longer be reached. The pressed and the focused button are remembered across frames and may have
 * become null, so they are checked before use.
 */
#include "engine/EventSystem.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"

namespace engine {

namespace {

// A centre this close along the way counts as level with the focus, not beyond it.
constexpr float kMinStep = 1.0F;
// Being off to the side costs more than being further along, so aligned buttons win.
constexpr float kAcrossWeight = 2.0F;

// Keeps the canvas's sorting order beside each graphic, because FocusCandidates needs it after the
// canvases have been flattened into one list.
struct DrawnGraphic {
    Graphic* graphic;
    int sortingOrder;
};

std::vector<DrawnGraphic> DrawnGraphics(Scene& scene) {
    std::vector<DrawnGraphic> drawn;
    for (const Canvas* canvas : Canvas::ActiveCanvasesInDrawOrder(scene)) {
        for (Graphic* graphic : canvas->GraphicsInDrawOrder()) {
            drawn.push_back({graphic, canvas->sortingOrder});
        }
    }
    return drawn;
}

// A graphic that is not a raycast target lets the pointer through to whatever lies beneath it.
bool Hits(const Graphic& graphic, const Vector2& screenPosition) {
    return graphic.raycastTarget && graphic.GetRectTransform().WorldRect().Contains(screenPosition);
}

// The topmost hit decides alone. A plain panel or a disabled button on top gives null, so a press
// never reaches a button underneath it.
Button* ButtonHit(const std::vector<DrawnGraphic>& drawn, const Vector2& screenPosition) {
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if (!Hits(*it->graphic, screenPosition)) {
            continue;
        }
        // Searching upwards lets a graphic on a child node, such as a label, stand for its button.
        Button* button = it->graphic->GetNode().GetComponentInParent<Button>();
        if (button == nullptr || !button->Interactable() || !button->IsActiveAndEnabled()) {
            return nullptr;
        }
        return button;
    }
    return nullptr;
}

bool Contains(const std::vector<Button*>& buttons, const Button* button) {
    return button != nullptr && std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

// How far value lies outside [low, high].
float GapTo(float value, float low, float high) {
    // For the range [10, 20], 5 gives 5, 26 gives 6 and 15 gives 0.
    return std::max({low - value, value - high, 0.0F});
}

// World y grows upwards. NavigateRight is handled by the default branch.
Vector2 DirectionOf(InputAction action) {
    switch (action) {
        case InputAction::NavigateUp:
            return {0.0F, 1.0F};
        case InputAction::NavigateDown:
            return {0.0F, -1.0F};
        case InputAction::NavigateLeft:
            return {-1.0F, 0.0F};
        default:
            return {1.0F, 0.0F};
    }
}

// The candidate nearest the way of direction from the centre of from, within ±45° when any lies
// there, else anywhere on that side: a small button below a row (a panel's "Later") stays
// reachable from the row's ends. The side distance is measured to the candidate's rect, so a
// wide button below counts as straight below.
Button* Neighbour(const std::vector<Button*>& candidates, const Button& from,
                  const Vector2& direction) {
    const Vector2 origin = EventSystem::FocusRectOf(from).Center();
    Button* best = nullptr;
    bool bestInCone = false;
    float bestScore = std::numeric_limits<float>::infinity();
    for (Button* candidate : candidates) {
        if (candidate == &from) {
            continue;
        }
        const Rect rect = EventSystem::FocusRectOf(*candidate);
        const Vector2 offset = rect.Center() - origin;
        // The direction is a unit vector along one axis, so this is the distance moved that way;
        // it is negative for a candidate behind.
        const float along = offset.x * direction.x + offset.y * direction.y;
        const float across = direction.x != 0.0F ? GapTo(origin.y, rect.y, rect.YMax())
                                                 : GapTo(origin.x, rect.x, rect.XMax());
        if (along < kMinStep) {
            continue;
        }
        // Going down from (0, 0), a button spanning x 40 to 120 with its centre at y -60 has along
        // 60 and across 40, so it is in the cone with score 140. One spanning x -50 to 50 at y
        // -120 has across 0 and score 120, and wins although it is further away.
        const bool inCone = across <= along;
        const float score = along + kAcrossWeight * across;
        // A candidate in the cone beats one outside it whatever the scores. On equal scores the
        // earlier candidate stays.
        if ((inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
            best = candidate;
            bestInCone = inCone;
            bestScore = score;
        }
    }
    return best;
}

// The candidate marked selectOnOpen, else the leftmost of the top row: those whose rect spans
// the height of the highest centre.
Button* DefaultFocus(const std::vector<Button*>& candidates) {
    if (candidates.empty()) {
        return nullptr;
    }
    // If several are marked, the first in draw order wins.
    for (Button* candidate : candidates) {
        if (candidate->selectOnOpen) {
            return candidate;
        }
    }
    float top = -std::numeric_limits<float>::infinity();
    for (const Button* candidate : candidates) {
        top = std::max(top, EventSystem::FocusRectOf(*candidate).Center().y);
    }
    Button* first = nullptr;
    float left = std::numeric_limits<float>::infinity();
    for (Button* candidate : candidates) {
        const Rect rect = EventSystem::FocusRectOf(*candidate);
        // With the highest centre at y 300, a button spanning 270 to 310 is in the top row, while
        // one spanning 180 to 220 is not.
        if (rect.y <= top && top <= rect.YMax() && rect.Center().x < left) {
            first = candidate;
            left = rect.Center().x;
        }
    }
    return first;
}

}  // namespace

// The result runs from the topmost graphic down and includes graphics that belong to no button,
// which is why IsPointerOverUI is also true over a plain panel.
std::vector<Graphic*> EventSystem::RaycastAll(Scene& scene, const Vector2& screenPosition) {
    const std::vector<DrawnGraphic> drawn = DrawnGraphics(scene);
    std::vector<Graphic*> hits;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if (Hits(*it->graphic, screenPosition)) {
            hits.push_back(it->graphic);
        }
    }
    return hits;
}

bool EventSystem::IsPointerOverUI(Scene& scene) {
    return !RaycastAll(scene, scene.GetEngine().GetInput().PointerPosition()).empty();
}

Button* EventSystem::ButtonAt(Scene& scene, const Vector2& screenPosition) {
    return ButtonHit(DrawnGraphics(scene), screenPosition);
}

std::vector<Button*> EventSystem::FocusCandidates(Scene& scene) {
    const std::vector<DrawnGraphic> drawn = DrawnGraphics(scene);
    // A button with several graphics turns up once for each of them; this list makes sure it is
    // tested and added only once.
    std::vector<Button*> seen;
    std::vector<std::pair<Button*, int>> found;
    for (const DrawnGraphic& entry : drawn) {
        Button* button = entry.graphic->GetNode().GetComponentInParent<Button>();
        if (button == nullptr || Contains(seen, button)) {
            continue;
        }
        seen.push_back(button);
        const Rect rect = FocusRectOf(*button);
        // A button qualifies only if a press at its centre would reach it. The same hit test as
        // for the pointer thus leaves out covered, disabled and non-interactable buttons.
        if (rect.width > 0.0F && rect.height > 0.0F && ButtonHit(drawn, rect.Center()) == button) {
            found.emplace_back(button, entry.sortingOrder);
        }
    }
    // Only the highest sorting order among reachable buttons is kept, so an open dialog on a
    // higher canvas holds the focus even when buttons beside it on a lower canvas are uncovered.
    int top = std::numeric_limits<int>::min();
    for (const auto& [button, order] : found) {
        top = std::max(top, order);
    }
    std::vector<Button*> candidates;
    for (const auto& [button, order] : found) {
        if (order == top) {
            candidates.push_back(button);
        }
    }
    return candidates;
}

// Tries the button's own RectTransform, then its target graphic, then a graphic found among its
// children, and returns a default Rect when there is none.
Rect EventSystem::FocusRectOf(const Button& button) {
    const Node& node = button.GetNode();
    if (const auto* rect = node.GetComponent<RectTransform>()) {
        return rect->WorldRect();
    }
    const Graphic* graphic = button.targetGraphic.Get();
    if (graphic == nullptr) {
        graphic = node.GetComponentInChildren<Graphic>();
    }
    return graphic != nullptr ? graphic->GetRectTransform().WorldRect() : Rect();
}

// Stores the button unchecked and does not make the focus visible; FocusVisible and LateUpdate
// test later whether it can be reached.
void EventSystem::SetFocus(Button* button) {
    m_focused = button;
}

bool EventSystem::FocusVisible() const {
    // Checked last and only with a focus: building the candidates hit-tests every drawn button.
    return m_focused && navigationEnabled && m_focusVisible &&
           Contains(FocusCandidates(GetScene()), m_focused.Get());
}

void EventSystem::Update() {
    UpdatePointer();
    UpdateFocus();
}

void EventSystem::LateUpdate() {
    if (!m_focusVisible || !navigationEnabled) {
        return;
    }
    // Hooks and routines earlier in the frame may have opened or closed a panel, so the candidates
    // are built again here.
    const std::vector<Button*> candidates = FocusCandidates(GetScene());
    if (!Contains(candidates, m_focused.Get())) {
        // With no candidates this is null, which clears the focus.
        m_focused = DefaultFocus(candidates);
    }
}

// Drops the press without raising a click.
void EventSystem::CancelPress() {
    if (Button* pressed = m_pressed.Get()) {
        pressed->SetPressed(false);
    }
    m_pressed.Reset();
}

// Once disabled, this component gets no Update and would miss the release, leaving the button
// shown as pressed.
void EventSystem::OnDisable() {
    CancelPress();
}

void EventSystem::UpdatePointer() {
    Scene& scene = GetScene();
    const Input& input = GetEngine().GetInput();
    if (input.GetPointerDown()) {
        // A press is still recorded when a new one arrives. It is finished first, or its button
        // would stay shown as pressed.
        if (m_pressed) {
            Release(input.PointerDownPosition());
        }
        // Uses the position of the press itself, since the pointer may have moved on within the
        // frame.
        m_pressed = ButtonAt(scene, input.PointerDownPosition());
        m_focusVisible = false;
        // A press beside all buttons hides the focus but keeps it, so the keys can go on from
        // there.
        if (m_pressed) {
            m_focused = m_pressed;
        }
    }
    // Runs in the same frame as the press too, so a tap that begins and ends within one frame
    // still clicks.
    Button* pressed = m_pressed.Get();
    if (pressed == nullptr) {
        return;
    }
    if (!input.GetPointerHeld()) {
        Release(input.PointerPosition());
        return;
    }
    // Sliding off the button shows it released and sliding back shows it pressed again; the press
    // itself lasts until the pointer is let go.
    pressed->SetPressed(ButtonAt(scene, input.PointerPosition()) == pressed);
}

void EventSystem::UpdateFocus() {
    if (!navigationEnabled) {
        return;
    }
    const Input& input = GetEngine().GetInput();
    std::vector<Vector2> moves;
    for (const InputAction action : {InputAction::NavigateUp, InputAction::NavigateDown,
                                     InputAction::NavigateLeft, InputAction::NavigateRight}) {
        if (input.GetActionDown(action)) {
            moves.push_back(DirectionOf(action));
        }
    }
    const bool submit = input.GetActionDown(InputAction::Submit);
    if (moves.empty() && !submit) {
        return;
    }
    m_focusVisible = true;
    const std::vector<Button*> candidates = FocusCandidates(GetScene());
    Button* focused = m_focused.Get();
    // When the old focus is not reachable, this input only places a new one: its moves and its
    // submit are not carried out. A reachable focus that was merely hidden acts on them at once.
    if (!Contains(candidates, focused)) {
        m_focused = DefaultFocus(candidates);
        return;
    }
    // Several keys in one frame apply in turn, each from where the last one led. A direction
    // without a neighbour leaves the focus in place.
    for (const Vector2& direction : moves) {
        if (Button* next = Neighbour(candidates, *focused, direction)) {
            focused = next;
        }
    }
    // Stored before the click, so that a focus set by the click's handler is not overwritten.
    m_focused = focused;
    if (submit) {
        focused->Click();
    }
}

void EventSystem::Release(const Vector2& screenPosition) {
    Button* pressed = m_pressed.Get();
    // Forgotten before the handler runs, so one that disables this component finds no press left
    // to cancel.
    m_pressed.Reset();
    if (pressed == nullptr) {
        return;
    }
    pressed->SetPressed(false);
    // The hit test is repeated at the release point, so nothing is clicked if the pointer has left
    // the button or the button has since been covered or disabled.
    if (ButtonAt(GetScene(), screenPosition) == pressed) {
        pressed->onClick.Raise();
    }
}

}  // namespace engine
