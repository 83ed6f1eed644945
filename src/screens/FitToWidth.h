#pragma once

#include "engine/Component.h"

// Shrinks a UI rect laid out for a wide screen so that it stays whole on a narrower one: its
// node's scale becomes the parent rect's width over designWidth, at most 1, whenever the node
// is shown and every frame after (a window can be resized at any time). Height is not looked
// at: the game's canvases always span the reference height.
class FitToWidth final : public engine::Component {
  public:
    FitToWidth() = default;
    FitToWidth(const FitToWidth&) = delete;
    FitToWidth& operator=(const FitToWidth&) = delete;

    // Scene settings
    // Reference units the content needs across.
    float designWidth = 1600.0F;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void Fit();
};
