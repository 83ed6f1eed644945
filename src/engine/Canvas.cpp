/*
 * Works out how many screen pixels a UI reference unit takes, and lists the canvases and graphics
 * to draw, back to front. Both listings follow the same plan: a walk of the hierarchy is kept
 * until the scene changes, and its result is filtered by enabled and active state on every call.
 * ScaleFactor chooses between the two scaling rules, and Size derives from it.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Mathf.h"
#include "engine/SceneList.h"

namespace engine {

namespace {

// Every graphic of the subtree, whatever its state, which the callers filter.
void CollectGraphics(const Node& node, std::vector<Graphic*>& out) {
    // A node's own graphics go in before the recursion into its children, which is what puts a
    // parent beneath them when drawn.
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        if (auto* graphic = dynamic_cast<Graphic*>(node.ComponentAt(i))) {
            out.push_back(graphic);
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const Node& child = *node.Child(i);
        // A nested canvas draws its own subtree.
        if (child.GetComponent<Canvas>() == nullptr) {
            CollectGraphics(child, out);
        }
    }
}

}  // namespace

float Canvas::ScaleFactor() const {
    const Application& application = GetEngine().GetApplication();
    return matchShortSide ? ShortSideScaleFor(application)
                          : ScaleFactorFor(application, matchWidthOrHeight);
}

float Canvas::ShortSideScaleFor(const Application& application) {
    const int shortSide = std::min(application.ScreenWidth(), application.ScreenHeight());
    // The same either way up: 1920 by 1080 and 1080 by 1920 both give 1080 / 900 = 1.2.
    return static_cast<float>(shortSide) / static_cast<float>(Application::kReferenceHeight);
}

float Canvas::ScaleFactorFor(const Application& application, float matchWidthOrHeight) {
    const float logWidth = std::log(static_cast<float>(application.ScreenWidth()) /
                                    static_cast<float>(Application::kReferenceWidth));
    const float logHeight = std::log(static_cast<float>(application.ScreenHeight()) /
                                     static_cast<float>(Application::kReferenceHeight));
    // Blending logarithms makes opposite ratios cancel: twice the reference width and half its
    // height, matched at 0.5, give exp(0) = 1, where a plain average would give 1.25.
    return std::exp(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Vector2 Canvas::Size() const {
    return GetEngine().GetApplication().ScreenSize() / ScaleFactor();
}

std::vector<Canvas*> Canvas::ActiveCanvasesInDrawOrder(Scene& scene) {
    // Asked every frame; the scene is walked again only when it changed.
    static SceneList<Canvas> all;
    all.Refresh(scene);
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : all.Items()) {
        if (canvas->Enabled() && canvas->GetNode().ActiveInHierarchy()) {
            canvases.push_back(canvas);
        }
    }
    // The sort must be stable, so that canvases with equal sortingOrder keep the order in which
    // the list holds them.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> graphics;
    if (!IsActiveAndEnabled()) {
        return graphics;
    }
    const Scene& scene = GetNode().GetScene();
    // m_graphics holds plain pointers that own nothing, so it must be rebuilt before use once the
    // structure has changed.
    if (m_graphicsStamp != scene.StructureStamp()) {
        m_graphics.clear();
        CollectGraphics(GetNode(), m_graphics);
        m_graphicsStamp = scene.StructureStamp();
    }
    graphics.reserve(m_graphics.size());
    for (Graphic* graphic : m_graphics) {
        // The kept list ignores state, so a graphic switched off or on is dropped or returned here
        // without a new walk.
        if (graphic->Enabled() && graphic->GetNode().ActiveInHierarchy()) {
            graphics.push_back(graphic);
        }
    }
    return graphics;
}

}  // namespace engine
