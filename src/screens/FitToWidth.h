#pragma once

#include "engine/Component.h"

// Shrinks a UI rect laid out for a wide screen so that it stays whole on a narrower one: its
// node's scale becomes the parent rect's width over designWidth, at most 1, whenever the node
// is shown and every frame after (a window can be resized at any time). With designHeight set,
// the parent's height is looked at too, for content taller than the shortest screen; with
// fitOwnRect, the node's own rect size is the design size, so that a rect placed one way in
// landscape and another in portrait (engine::ShapeLayout, added before this) is fitted as it
// is placed now.
class FitToWidth final : public engine::Component {
  public:
    FitToWidth() = default;
    FitToWidth(const FitToWidth&) = delete;
    FitToWidth& operator=(const FitToWidth&) = delete;

    // Scene settings
    // Reference units the content needs across.
    float designWidth = 1600.0F;
    // Reference units it needs up; 0 leaves the parent's height out of it (every canvas of the
    // game is at least the reference height high).
    float designHeight = 0.0F;
    // Takes the design size from the node's own rect, plus margin on every side; designWidth
    // and designHeight are then not used.
    bool fitOwnRect = false;
    float margin = 0.0F;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void Fit();
};
