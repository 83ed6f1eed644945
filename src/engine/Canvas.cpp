#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Mathf.h"

namespace engine {

namespace {

void CollectGraphics(const Node& node, std::vector<Graphic*>& out) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(node.ComponentAt(i));
        if (graphic != nullptr && graphic->Enabled()) {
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
    return static_cast<float>(shortSide) / static_cast<float>(Application::kReferenceHeight);
}

float Canvas::ScaleFactorFor(const Application& application, float matchWidthOrHeight) {
    const float logWidth = std::log(static_cast<float>(application.ScreenWidth()) /
                                    static_cast<float>(Application::kReferenceWidth));
    const float logHeight = std::log(static_cast<float>(application.ScreenHeight()) /
                                     static_cast<float>(Application::kReferenceHeight));
    return std::exp(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Vector2 Canvas::Size() const {
    return GetEngine().GetApplication().ScreenSize() / ScaleFactor();
}

std::vector<Canvas*> Canvas::ActiveCanvasesInDrawOrder(Scene& scene) {
    std::vector<Canvas*> canvases = scene.FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->Enabled(); });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> graphics;
    if (IsActiveAndEnabled()) {
        CollectGraphics(GetNode(), graphics);
    }
    return graphics;
}

}  // namespace engine
