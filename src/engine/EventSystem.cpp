#include "engine/EventSystem.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"

namespace engine {

std::vector<Graphic*> EventSystem::RaycastAll(Scene& scene, const Vector2& screenPosition) {
    std::vector<Graphic*> drawn;
    for (const Canvas* canvas : Canvas::ActiveCanvasesInDrawOrder(scene)) {
        const std::vector<Graphic*> graphics = canvas->GraphicsInDrawOrder();
        drawn.insert(drawn.end(), graphics.begin(), graphics.end());
    }
    std::vector<Graphic*> hits;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        Graphic* graphic = *it;
        if (graphic->raycastTarget &&
            graphic->GetRectTransform().WorldRect().Contains(screenPosition)) {
            hits.push_back(graphic);
        }
    }
    return hits;
}

bool EventSystem::IsPointerOverUI(Scene& scene) {
    return !RaycastAll(scene, scene.GetEngine().GetInput().PointerPosition()).empty();
}

Button* EventSystem::ButtonAt(Scene& scene, const Vector2& screenPosition) {
    const std::vector<Graphic*> hits = RaycastAll(scene, screenPosition);
    if (hits.empty()) {
        return nullptr;
    }
    Button* button = hits.front()->GetNode().GetComponentInParent<Button>();
    if (button == nullptr || !button->Interactable() || !button->IsActiveAndEnabled()) {
        return nullptr;
    }
    return button;
}

void EventSystem::Update() {
    Scene& scene = GetScene();
    const Input& input = GetEngine().GetInput();
    if (input.GetPointerDown()) {
        if (m_pressed) {
            Release(input.PointerDownPosition());
        }
        m_pressed = ButtonAt(scene, input.PointerDownPosition());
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

void EventSystem::OnDisable() {
    if (Button* pressed = m_pressed.Get()) {
        pressed->SetPressed(false);
    }
    m_pressed.Reset();
}

void EventSystem::Release(const Vector2& screenPosition) {
    Button* pressed = m_pressed.Get();
    m_pressed.Reset();
    if (pressed == nullptr) {
        return;
    }
    pressed->SetPressed(false);
    if (ButtonAt(GetScene(), screenPosition) == pressed) {
        pressed->onClick.Raise();
    }
}

}  // namespace engine
