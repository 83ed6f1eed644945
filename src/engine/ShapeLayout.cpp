/*
 * Copies one of two stored placements onto the node's rect and scale, depending on the screen's
 * ratio of width to height. OnEnable and Update both lead to Apply, which compares the wanted
 * shape with m_applied and writes only when they differ, so changes made elsewhere last until the
 * next switch.
 */
#include "engine/ShapeLayout.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Vector3.h"

namespace engine {

ShapeLayout::Placement ShapeLayout::Placement::Of(const RectTransform& rect) {
    return {rect.AnchorMin(), rect.AnchorMax(), rect.AnchoredPosition(),
            rect.SizeDelta(), rect.Pivot(),     rect.GetNode().LocalScale().x};
}

bool ShapeLayout::TakesPortrait(int width, int height, float portraitBelowAspect) {
    // As a product, so that the default threshold of 1 is exactly "taller than wide".
    return height > 0 &&
           static_cast<float>(width) < portraitBelowAspect * static_cast<float>(height);
}

void ShapeLayout::OnEnable() {
    // Forgotten on purpose, so that enabling writes the placement even when the shape is
    // unchanged.
    m_applied = Applied::None;
    Apply();
}

void ShapeLayout::Update() {
    Apply();
}

void ShapeLayout::Apply() {
    const Application& application = GetEngine().GetApplication();
    const bool portraitNow =
        TakesPortrait(application.ScreenWidth(), application.ScreenHeight(), portraitBelowAspect);
    const Applied wanted = portraitNow ? Applied::Portrait : Applied::Landscape;
    if (wanted == m_applied) {
        return;
    }
    auto* rect = GetNode().GetComponent<RectTransform>();
    // m_applied stays as it was, so a rect added later is placed in the next Update.
    if (rect == nullptr) {
        return;
    }
    const Placement& placement = portraitNow ? portrait : landscape;
    rect->SetAnchors(placement.anchorMin, placement.anchorMax);
    rect->SetAnchoredPosition(placement.anchoredPosition);
    rect->SetSizeDelta(placement.sizeDelta);
    rect->SetPivot(placement.pivot);
    GetNode().SetLocalScale({placement.scale, placement.scale, 1.0F});
    m_applied = wanted;
}

}  // namespace engine
