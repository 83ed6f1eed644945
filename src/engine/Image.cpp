/*
 * Works out where an image lands on screen and which part of its sprite is shown there. Both rects
 * are cut by the same clamped fill, so a partly filled bar is cropped, not squeezed.
 */
#include "engine/Image.h"

#include "engine/Mathf.h"
#include "engine/RectTransform.h"

namespace engine {

Rect Image::DrawRect() const {
    Rect rect = GetRectTransform().WorldRect();
    if (preserveAspect && sprite && sprite->rect.width > 0.0F && sprite->rect.height > 0.0F &&
        rect.width > 0.0F && rect.height > 0.0F) {
        const float spriteAspect = sprite->rect.width / sprite->rect.height;
        const Vector2 centre = rect.Center();
        // A 100 by 50 rect with a square sprite has 2 > 1, so the width drops to 50 and x moves in
        // by 25.
        if (rect.width / rect.height > spriteAspect) {
            rect.width = rect.height * spriteAspect;
        } else {
            rect.height = rect.width / spriteAspect;
        }
        rect.x = centre.x - rect.width * 0.5F;
        rect.y = centre.y - rect.height * 0.5F;
    }
    const float fill = Mathf::Clamp01(fillAmount);
    if (fillOrigin == FillOrigin::Right) {
        // Shifts before the width is cut: at fill 0.25 a width of 200 moves x by 150.
        rect.x += rect.width * (1.0F - fill);
    }
    rect.width *= fill;
    return rect;
}

Rect Image::SourceRect() const {
    if (!sprite) {
        return {};
    }
    Rect source = sprite->rect;
    const float fill = Mathf::Clamp01(fillAmount);
    if (fillOrigin == FillOrigin::Right) {
        source.x += source.width * (1.0F - fill);
    }
    source.width *= fill;
    return source;
}

}  // namespace engine
