#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {

class RectTransform;

// Places its node's RectTransform one way on a landscape screen and another on a portrait one
// (narrower than portraitBelowAspect, by default taller than wide): when enabled, and again in
// the first Update after the screen turns, so that a screen laid out for both shapes follows a
// phone's rotation without being rebuilt.
// The placement owns the rect's anchors, position, size, pivot and the node's local scale; a
// node without a RectTransform is left alone.
class ShapeLayout final : public Component {
  public:
    struct Placement {
        Vector2 anchorMin{0.5F, 0.5F};
        Vector2 anchorMax{0.5F, 0.5F};
        Vector2 anchoredPosition;
        Vector2 sizeDelta{100.0F, 100.0F};
        Vector2 pivot{0.5F, 0.5F};
        // Uniform local scale (x and y; z stays 1).
        float scale = 1.0F;

        // The placement a rect has now (scale taken from its node's x scale).
        static Placement Of(const RectTransform& rect);
    };

    ShapeLayout() = default;
    ShapeLayout(const ShapeLayout&) = delete;
    ShapeLayout& operator=(const ShapeLayout&) = delete;

    // Scene settings
    Placement landscape;
    Placement portrait;
    // Screens narrower than this (width / height) take the portrait placement. 1 follows the
    // screen's own shape; more gives a layout that needs room across its portrait form on
    // squarish screens too. Every ShapeLayout of one layout should share it.
    float portraitBelowAspect = 1.0F;

    // Whether a screen of this size takes the portrait placement at that threshold.
    static bool TakesPortrait(int width, int height, float portraitBelowAspect);

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    enum class Applied { None, Landscape, Portrait };
    void Apply();

    Applied m_applied = Applied::None;
};

}  // namespace engine
