#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {

class Application;
class Graphic;
class Scene;

// A screen-space overlay: the root of a UI hierarchy. Its rect is the whole screen; the UI below
// it is laid out in reference units (Application::kReferenceWidth × kReferenceHeight) and scaled
// to the screen by ScaleFactor(), matching the screen's width, its height, or a blend of both.
//
// A Canvas below another one is an overlay of its own (full-screen rect, own sortingOrder): the
// outer canvas neither lays it out nor draws it. The canvas node's own transform is ignored.
class Canvas final : public Component {
  public:
    static constexpr float kDefaultMatchWidthOrHeight = 0.5F;

    // Scene settings
    // 0 matches the screen's width, 1 its height, values between blend them logarithmically.
    float matchWidthOrHeight = kDefaultMatchWidthOrHeight;
    // When set, the screen's shorter side spans Application::kReferenceHeight units whichever
    // way the screen is turned, and matchWidthOrHeight is not used: a UI keeps its size when a
    // phone turns, and a portrait screen is kReferenceHeight units wide.
    bool matchShortSide = false;
    // Canvases with a higher order are drawn over (and hit before) those with a lower one.
    int sortingOrder = 0;

    // Screen pixels per reference unit for the current screen size.
    float ScaleFactor() const;
    // exp(lerp(ln(w / 1600), ln(h / 900), matchWidthOrHeight)) for the application's screen;
    // matchWidthOrHeight is clamped to [0, 1].
    static float ScaleFactorFor(const Application& application, float matchWidthOrHeight);
    // min(w, h) / 900 for the application's screen.
    static float ShortSideScaleFor(const Application& application);
    // The canvas rect's size in reference units: the screen size divided by ScaleFactor().
    Vector2 Size() const;

    // Enabled canvases on active nodes, drawn first first: by sortingOrder, then hierarchy order.
    static std::vector<Canvas*> ActiveCanvasesInDrawOrder(Scene& scene);
    // The canvas's enabled graphics on active nodes in the order they are drawn (later ones on
    // top): depth first, a node's graphics before its children's, earlier siblings first, a
    // node's graphics in component order. Empty while the canvas is inactive or disabled.
    std::vector<Graphic*> GraphicsInDrawOrder() const;

  private:
    // Every graphic this canvas draws, whatever its state, as of the scene's structure stamp.
    mutable std::vector<Graphic*> m_graphics;
    mutable std::uint64_t m_graphicsStamp = 0;
};

}  // namespace engine
