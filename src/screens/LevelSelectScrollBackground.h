#pragma once

#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

// A parallax strip of repeating decoration behind the level map. It moves by a share of each
// amount the map's scroller reports, and keeps a fixed window on screen filled: an element
// that leaves the window on one side reappears one spacing beyond the far end of the others.
//
// The strip is placed by the rect on its own node; the elements are its decorations, evenly
// spaced left to right in array order. Positions and the window are captured at the first Start
// and kept for the component's life, across deactivations.
class LevelSelectScrollBackground final : public engine::Component {
  public:
    LevelSelectScrollBackground() = default;

    // Scene settings
    // Share of each reported scroll amount that this strip moves.
    float m_followRate = 1.0F;
    // At least two, or the strip is not recycled (two are needed for the spacing); none leaves
    // the strip alone.
    std::vector<engine::Ref<engine::Node>> m_elements;

    // Moves the strip by amount × m_followRate in anchored x (layout units), then recycles the
    // elements. Connected to LevelSelectScroll::OnScroll by the scene.
    void Move(float amount);

    // World-x spacing of the elements and the window [x, y] they are kept in; valid once
    // started with at least two elements.
    float DistanceBetweenElements() const { return m_distanceBetweenElements; }
    const engine::Vector2& ScrollLimits() const { return m_scrollLimits; }

  protected:
    void Start() override;
    void Update() override;

  private:
    // The strip's own rect, looked up on first use; null (with an error logged once) if none.
    engine::RectTransform* Strip();
    void Recycle();
    // The element with the greatest (right) or smallest (left) world x; the earliest on ties.
    std::size_t OuterElement(bool rightmost) const;

    engine::Ref<engine::RectTransform> m_rectTransform;
    std::vector<engine::Vector3> m_positions;
    engine::Vector2 m_scrollLimits;
    float m_distanceBetweenElements = 0.0F;
    // (−1, −1, −1) until captured.
    engine::Vector3 m_initPos{-1.0F, -1.0F, -1.0F};
    // Set up with a usable spacing: only then are elements recycled.
    bool m_recycles = false;
    bool m_missingRectReported = false;
};
