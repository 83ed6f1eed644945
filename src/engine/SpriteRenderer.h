#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Sprite.h"
#include "engine/Vector2.h"

namespace engine {

class Scene;

// A picture on the board. The engine only keeps the description; the front end draws every
// renderer returned by InDrawOrder (or RenderQueue) after each frame.
//
// What is drawn: with a sprite, the sprite (tinted by color) over the drawn size; without a
// sprite, a flat quad of color over the drawn size, so plain bars and panels need no art; with
// neither a sprite nor a size, nothing.
//
// Geometry: the drawn rectangle is placed on the node by the sprite's pivot (the centre when
// there is no sprite) and carried into the world by the node's full transform, so rotation and
// a negative scale (a character faces by the sign of its x scale) turn and mirror it. flipX and
// flipY mirror the picture about the pivot as a negative scale would.
class SpriteRenderer final : public Component {
  public:
    enum class DrawMode {
        // The sprite stretched over the drawn size.
        Simple,
        // The sprite repeated at its natural size over the drawn size, from the rectangle's
        // bottom-left corner; the tiles at the right and top edges are cut to fit.
        Tiled,
    };

    // One textured quad of the drawing. corners are world positions of the part of the
    // sprite's picture given by uv: bottom-left, bottom-right, top-right, top-left of uv in that
    // order, so mapping those picture corners onto them reproduces flips and mirroring.
    // uv is a fraction of the sprite's rect, (0, 0) its bottom-left and (1, 1) its top-right.
    struct Quad {
        std::array<Vector2, 4> corners;
        Rect uv{0.0F, 0.0F, 1.0F, 1.0F};
    };

    SpriteRenderer() = default;

    // Scene settings
    // Shared with the asset library; null draws a flat colour (see above).
    std::shared_ptr<const Sprite> sprite;
    // Drawn size in world units before the node's scale; (0, 0) means the sprite's natural size
    // (Sprite::WorldSize).
    Vector2 size;
    // Multiplies the sprite's colours (alpha included); the quad's colour without a sprite.
    Color color = Color::White();
    // Lower values are drawn first (further back); equal values keep hierarchy order.
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    DrawMode drawMode = DrawMode::Simple;

    // size, or the sprite's natural size when size is (0, 0); (0, 0) with neither.
    Vector2 DrawnSize() const;
    // The drawn rectangle in the node's local units (pivot at the origin), flips not applied.
    Rect LocalRect() const;
    // False when there is nothing to draw: no area, or a fully transparent colour.
    bool IsVisible() const;
    // World corners of the whole drawn rectangle, in the Quad corner order.
    std::array<Vector2, 4> WorldCorners() const;
    // What to draw: one quad, or one per tile in Tiled mode (bottom row first, left to right).
    // Tiled without a sprite, or with a sprite of no size, draws as Simple. Kept between calls
    // and worked out again only when the node's placement or the geometry settings changed;
    // the reference holds until the next call.
    const std::vector<Quad>& WorldQuads() const;
    // Changes whenever WorldQuads may give other quads, so that what is made from them can be
    // kept while it stays the same. Asking brings the quads up to date.
    std::uint64_t QuadsStamp() const;

    // Enabled renderers on nodes active in the hierarchy, by ascending sortingOrder, ties in
    // hierarchy order (depth first, a node before its children, components in node order).
    // Pointers are valid until the scene next changes.
    static std::vector<const SpriteRenderer*> InDrawOrder(Scene& scene);

  private:
    // Everything the quads are made from, compared exactly (Vector2's == is approximate).
    struct QuadsKey {
        std::uint64_t placement = 0;
        bool hasSprite = false;
        bool flipX = false;
        bool flipY = false;
        DrawMode drawMode = DrawMode::Simple;
        std::array<float, 6> sizes{};
        friend bool operator==(const QuadsKey&, const QuadsKey&) = default;
    };

    Quad MakeQuad(const Rect& local, const Rect& uv) const;
    void MakeQuads(std::vector<Quad>& quads) const;
    void RefreshQuads() const;

    mutable QuadsKey m_quadsKey;
    mutable std::vector<Quad> m_quads;
    mutable std::uint64_t m_quadsStamp = 0;
};

}  // namespace engine
