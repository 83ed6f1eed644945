#pragma once

#include <memory>
#include <string>

#include "engine/Rect.h"
#include "engine/Texture2D.h"
#include "engine/Vector2.h"

namespace engine {

// A picture to draw: a rectangle of a shared texture. Sprites are cheap to copy; they share the
// texture, which is immutable once it backs a sprite.
struct Sprite final {
    std::shared_ptr<const Texture2D> texture;
    // In texture pixels, in the texture's own orientation: x, y is the rectangle's top-left
    // pixel (row 0 is the texture's top row). Several sprites may cut one texture.
    Rect rect;
    // The sprite's anchor as a fraction of its size as drawn: (0, 0) is the bottom-left
    // corner, (1, 1) the top-right, (0.5, 0.5) the centre.
    Vector2 pivot{0.5F, 0.5F};
    // Texture pixels per world unit.
    float pixelsPerUnit = 100.0F;
    std::string name;

    // A sprite over rect of texture. Throws std::invalid_argument for a null texture, a rect
    // not inside the texture, or a pixelsPerUnit that is not positive.
    static Sprite Create(std::shared_ptr<const Texture2D> texture, const Rect& rect,
                         const Vector2& pivot = {0.5F, 0.5F}, float pixelsPerUnit = 100.0F,
                         std::string name = {});
    // A sprite over the whole texture.
    static Sprite Create(std::shared_ptr<const Texture2D> texture,
                         const Vector2& pivot = {0.5F, 0.5F}, float pixelsPerUnit = 100.0F,
                         std::string name = {});

    // rect's size in world units.
    Vector2 WorldSize() const;
};

}  // namespace engine
