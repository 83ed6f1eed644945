#pragma once

#include <memory>

#include "engine/Graphic.h"
#include "engine/Rect.h"
#include "engine/Sprite.h"

namespace engine {

// A sprite stretched over its rect, tinted by color; without a sprite, a flat rectangle of color.
// A horizontal fill shows only part of it, for bars.
class Image final : public Graphic {
  public:
    enum class FillOrigin { Left, Right };

    Image() : Graphic(Kind::Image) {}

    // Scene settings
    // May be null.
    std::shared_ptr<const Sprite> sprite;
    // Fits the sprite inside the rect keeping its proportions, centred.
    bool preserveAspect = false;
    // Share of the width shown, from fillOrigin; read clamped to [0, 1].
    float fillAmount = 1.0F;
    FillOrigin fillOrigin = FillOrigin::Left;

    // Where the picture goes on screen, in pixels: the rect, fitted to the sprite when
    // preserveAspect, then cut by the fill.
    Rect DrawRect() const;
    // The part of sprite->rect that DrawRect shows, in texture pixels and the sprite rect's
    // orientation; an empty rect without a sprite.
    Rect SourceRect() const;
};

}  // namespace engine
