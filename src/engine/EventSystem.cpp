#include "engine/EventSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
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
// Scores this close count as a tie.
constexpr float kTie = 0.5F;
// Enough to find the button that opened a popup over a panel opened from a popup.
constexpr std::size_t kLostFocusKept = 16;

constexpr std::array<InputAction, 4> kMoves{InputAction::NavigateUp, InputAction::NavigateDown,
                                            InputAction::NavigateLeft, InputAction::NavigateRight};

// Being off to the side costs more than being further along, so aligned buttons win.
constexpr float kAcrossWeight = 2.0F;
// Within a row, being off centre costs less than being further along.
constexpr float kOffCentreWeight = 0.25F;
// The wider cone of the last tier: the side distance up to this many times the distance along.
constexpr float kWideCone = 2.0F;
// The tier of a candidate that does not lie that way at all.
constexpr int kNoFit = 3;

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

// How well a candidate lies the way of a move: the tier first (lower is better), then the score.
struct Fit {
    int tier;
    float score;
};

// Tier 0: the candidate shares the focus's row (or column), so a row is walked along itself
// before anything above or below it; the nearer along the way wins, being off centre counts a
// little. Tier 1: within ±45° of the way, the side distance measured to the candidate's rect, so
// a wide button below counts as straight below. Tier 2, up and down only: a wider cone, so a
// small button below a row (a panel's "Later") stays reachable from the row's ends; sideways, or
// further off, it would jump to another part of the screen.
Fit FitOf(const Rect& from, const Rect& rect, const Vector2& direction) {
    const Vector2 origin = from.Center();
    const Vector2 offset = rect.Center() - origin;
    const float along = offset.x * direction.x + offset.y * direction.y;
    const bool horizontal = direction.x != 0.0F;
    const bool inLine = horizontal ? rect.y < from.YMax() && from.y < rect.YMax()
                                   : rect.x < from.XMax() && from.x < rect.XMax();
    if (inLine) {
        return {0, along + kOffCentreWeight * std::fabs(horizontal ? offset.y : offset.x)};
    }
    const float across =
        horizontal ? GapTo(origin.y, rect.y, rect.YMax()) : GapTo(origin.x, rect.x, rect.XMax());
    int tier = kNoFit;
    if (across <= along) {
        tier = 1;
    } else if (!horizontal && across <= kWideCone * along) {
        tier = 2;
    }
    return {tier, along + kAcrossWeight * across};
}

// The candidate that fits the way of direction from from best; of equal fits the one marked
// selectOnOpen, else the first in draw order. Null when none lies that way.
Button* Neighbour(const std::vector<Button*>& candidates, const Button& from,
                  const Vector2& direction) {
    const Rect origin = EventSystem::FocusRectOf(from);
    Button* best = nullptr;
    Fit bestFit{kNoFit, 0.0F};
    for (Button* candidate : candidates) {
        if (candidate == &from) {
            continue;
        }
        const Rect rect = EventSystem::FocusRectOf(*candidate);
        const Vector2 offset = rect.Center() - origin.Center();
        if (offset.x * direction.x + offset.y * direction.y < kMinStep) {
            continue;
        }
        const Fit fit = FitOf(origin, rect, direction);
        if (fit.tier == kNoFit) {
            continue;
        }
        const bool tie = fit.tier == bestFit.tier && std::fabs(fit.score - bestFit.score) <= kTie;
        const bool better =
            fit.tier < bestFit.tier || (fit.tier == bestFit.tier && fit.score < bestFit.score);
        if ((tie && candidate->selectOnOpen && !best->selectOnOpen) || (!tie && better)) {
            best = candidate;
            bestFit = fit;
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

void EventSystem::SetFocus(Button* button) {
    m_focused = button;
    m_lastMove = {};
}

void EventSystem::ShowFocus(Button* button) {
    SetFocus(button);
    m_focusVisible = true;
}

Button* EventSystem::NeighbourOf(Scene& scene, const Button& button, InputAction direction) {
    return Neighbour(FocusCandidates(scene), button, DirectionOf(direction));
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
    // Without a focus there is nothing to move, unless the marker shows: then it finds one.
    if (!navigationEnabled || (!m_focused && !m_focusVisible)) {
        return;
    }
    const std::vector<Button*> candidates = FocusCandidates(GetScene());
    if (!Contains(candidates, m_focused.Get())) {
        m_focused = Refocus(candidates);
    }
}

Button* EventSystem::Refocus(const std::vector<Button*>& candidates) {
    ForgetHeldKeys();
    m_lastMove = {};
    // Only a button still shown under what covers it waits for the focus to come back; one whose
    // screen or panel went gets the default of wherever it shows next.
    std::erase_if(m_lostFocus, [](const Ref<Button>& lost) {
        return !lost || !lost->GetNode().ActiveInHierarchy();
    });
    for (auto it = m_lostFocus.rbegin(); it != m_lostFocus.rend(); ++it) {
        if (Button* earlier = it->Get(); Contains(candidates, earlier)) {
            m_lostFocus.erase(std::next(it).base(), m_lostFocus.end());
            return earlier;
        }
    }
    if (m_focused && m_focused->GetNode().ActiveInHierarchy()) {
        if (m_lostFocus.size() == kLostFocusKept) {
            m_lostFocus.erase(m_lostFocus.begin());
        }
        m_lostFocus.push_back(m_focused);
    }
    return DefaultFocus(candidates);
}

void EventSystem::ForgetHeldKeys() {
    m_heldBefore.fill(true);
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
        if (m_pressed) {
            Release(input.PointerDownPosition());
        }
        m_pressed = ButtonAt(scene, input.PointerDownPosition());
        m_focusVisible = false;
        if (m_pressed) {
            m_focused = m_pressed;
            m_lastMove = {};
        }
    }
    Button* pressed = m_pressed.Get();
    if (pressed == nullptr) {
        return;
    }
    if (!input.GetPointerHeld()) {
        Release(input.PointerPosition());
        return;
    }
    pressed->SetPressed(ButtonAt(scene, input.PointerPosition()) == pressed);
}

void EventSystem::UpdateFocus() {
    // A player who pauses with a key plays with keys: the panel that opens shows its focus at
    // once, so that the next Enter presses what the ring is on.
    if (GetEngine().GetInput().GetActionDown(InputAction::Pause)) {
        m_focusVisible = true;
    }
    if (!navigationEnabled) {
        m_wasEnabled = false;
        return;
    }
    if (!m_wasEnabled) {
        m_wasEnabled = true;
        ForgetHeldKeys();
    }
    const Input& input = GetEngine().GetInput();
    std::vector<InputAction> moves;
    std::array<bool, kMoves.size()> pressed{};
    for (std::size_t i = 0; i < kMoves.size(); ++i) {
        const InputAction action = kMoves.at(i);
        pressed.at(i) = input.GetActionDown(action) && !input.IsActionRepeat(action);
        if (pressed.at(i) || (input.GetActionDown(action) && !m_heldBefore.at(i))) {
            moves.push_back(action);
        }
    }
    const bool submit = input.GetActionDown(InputAction::Submit);
    if (moves.empty() && !submit) {
        return;
    }
    m_focusVisible = true;
    const std::vector<Button*> candidates = FocusCandidates(GetScene());
    Button* focused = m_focused.Get();
    const bool lost = !Contains(candidates, focused);
    if (lost) {
        m_focused = Refocus(candidates);
    }
    // A key pressed now is pressed on what is shown now, also when it only brought the focus.
    for (std::size_t i = 0; i < kMoves.size(); ++i) {
        m_heldBefore.at(i) = m_heldBefore.at(i) && !pressed.at(i);
    }
    if (lost) {
        return;
    }
    for (const InputAction action : moves) {
        if (Button* next = Step(candidates, *focused, action)) {
            m_lastMove = {focused, next, action};
            focused = next;
        }
    }
    m_focused = focused;
    if (submit) {
        focused->Click();
    }
}

Button* EventSystem::Step(const std::vector<Button*>& candidates, Button& focused,
                          InputAction action) {
    if (m_lastMove.to.Get() == &focused && m_lastMove.action == OppositeMove(action) &&
        Contains(candidates, m_lastMove.from.Get())) {
        return m_lastMove.from.Get();
    }
    return Neighbour(candidates, focused, DirectionOf(action));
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
