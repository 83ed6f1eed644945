/*
 * Builds sprites from a texture and a pixel rectangle, refusing bad input up front; the
 * whole-texture overload passes through the same checks.
 */
#include "engine/Sprite.h"

#include <stdexcept>
#include <utility>

namespace engine {

Sprite Sprite::Create(std::shared_ptr<const Texture2D> texture, const Rect& rect,
                      const Vector2& pivot, float pixelsPerUnit, std::string name) {
    if (!texture) {
        throw std::invalid_argument("Sprite needs a texture");
    }
    const auto width = static_cast<float>(texture->Width());
    const auto height = static_cast<float>(texture->Height());
    // Negated comparisons so NaN is refused too.
    if (!(rect.x >= 0.0F && rect.y >= 0.0F && rect.width >= 0.0F && rect.height >= 0.0F &&
          rect.XMax() <= width && rect.YMax() <= height)) {
        throw std::invalid_argument("Sprite rectangle lies outside its texture");
    }
    if (!(pixelsPerUnit > 0.0F)) {
        throw std::invalid_argument("Sprite pixels per unit must be positive");
    }
    return Sprite{std::move(texture), rect, pivot, pixelsPerUnit, std::move(name)};
}

Sprite Sprite::Create(std::shared_ptr<const Texture2D> texture, const Vector2& pivot,
                      float pixelsPerUnit, std::string name) {
    // Measured before the texture is moved away below. A null texture gets a placeholder
    // rectangle, and the other overload then throws for it.
    const Rect whole = texture ? Rect(0.0F, 0.0F, static_cast<float>(texture->Width()),
                                      static_cast<float>(texture->Height()))
                               : Rect();
    return Create(std::move(texture), whole, pivot, pixelsPerUnit, std::move(name));
}

Vector2 Sprite::WorldSize() const {
    // 200 pixels at 100 per unit give 2 world units.
    return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
}

}  // namespace engine
