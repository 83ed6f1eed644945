/*
 * Turns a sprite's size, pivot, flips and node transform into world-space quads, and lists
 * renderers for drawing. DrawnSize feeds LocalRect, which MakeQuads either passes whole to
 * MakeQuad or cuts into tiles. WorldQuads and QuadsStamp both go through RefreshQuads first, so
 * the cached quads and their stamp move together. WorldCorners bypasses that cache and computes
 * its result on every call.
 */
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

namespace {
// Guards against a drawn size so large relative to the tile that the quad list would explode.
constexpr float kMaxTilesPerAxis = 4096.0F;
}  // namespace

// One nonzero component is enough for size to win, so (3, 0) is an empty area and not the natural
// height.
Vector2 SpriteRenderer::DrawnSize() const {
    if (size.x != 0.0F || size.y != 0.0F) {
        return size;
    }
    return sprite ? sprite->WorldSize() : Vector2::Zero();
}

Rect SpriteRenderer::LocalRect() const {
    const Vector2 drawn = DrawnSize();
    const Vector2 pivot = sprite ? sprite->pivot : Vector2{0.5F, 0.5F};
    return {-pivot.x * drawn.x, -pivot.y * drawn.y, drawn.x, drawn.y};
}

bool SpriteRenderer::IsVisible() const {
    const Vector2 drawn = DrawnSize();
    return drawn.x != 0.0F && drawn.y != 0.0F && color.a > 0.0F;
}

SpriteRenderer::Quad SpriteRenderer::MakeQuad(const Rect& local, const Rect& uv) const {
    const Node& node = GetNode();
    const float sx = flipX ? -1.0F : 1.0F;
    const float sy = flipY ? -1.0F : 1.0F;
    // Flips negate local coordinates before the node's transform; the pivot is the local origin,
    // so it stays put.
    auto world = [&](float x, float y) {
        return Vector2(node.TransformPoint(Vector3(x * sx, y * sy, 0.0F)));
    };
    Quad quad;
    quad.uv = uv;
    quad.corners = {world(local.XMin(), local.YMin()), world(local.XMax(), local.YMin()),
                    world(local.XMax(), local.YMax()), world(local.XMin(), local.YMax())};
    return quad;
}

std::array<Vector2, 4> SpriteRenderer::WorldCorners() const {
    return MakeQuad(LocalRect(), {0.0F, 0.0F, 1.0F, 1.0F}).corners;
}

const std::vector<SpriteRenderer::Quad>& SpriteRenderer::WorldQuads() const {
    RefreshQuads();
    return m_quads;
}

std::uint64_t SpriteRenderer::QuadsStamp() const {
    RefreshQuads();
    return m_quadsStamp;
}

// The key holds geometry only: changing color or sortingOrder, or swapping in a sprite of equal
// size and pivot, keeps the stamp. A new geometry input to MakeQuads must be added here, or stale
// quads are returned. Stamp 0 means nothing has been built yet.
void SpriteRenderer::RefreshQuads() const {
    QuadsKey key;
    key.placement = GetNode().PlacementStamp();
    key.hasSprite = sprite != nullptr;
    const Vector2 tile = sprite ? sprite->WorldSize() : Vector2::Zero();
    const Vector2 pivot = sprite ? sprite->pivot : Vector2::Zero();
    key.sizes = {tile.x, tile.y, pivot.x, pivot.y, size.x, size.y};
    key.flipX = flipX;
    key.flipY = flipY;
    key.drawMode = drawMode;
    if (m_quadsStamp != 0 && key == m_quadsKey) {
        return;
    }
    m_quadsKey = key;
    m_quads.clear();
    MakeQuads(m_quads);
    m_quadsStamp = Scene::NewStamp();
}

void SpriteRenderer::MakeQuads(std::vector<Quad>& quads) const {
    const Rect local = LocalRect();
    const Vector2 tile = sprite ? sprite->WorldSize() : Vector2::Zero();
    if (drawMode == DrawMode::Simple || tile.x <= 0.0F || tile.y <= 0.0F) {
        quads.push_back(MakeQuad(local, {0.0F, 0.0F, 1.0F, 1.0F}));
        return;
    }
    // A negative size mirrors the whole tiling, as for Simple; tiles are laid on its magnitude.
    const float width = std::fabs(local.width);
    const float height = std::fabs(local.height);
    // The small subtraction stops rounding error from adding a sliver tile: a ratio of 3.00001
    // gives 3 columns, while 2.5 still gives 3. Past the cap, the rest of the area stays
    // uncovered.
    const float columns = std::min(std::ceil(width / tile.x - 1e-4F), kMaxTilesPerAxis);
    const float rows = std::min(std::ceil(height / tile.y - 1e-4F), kMaxTilesPerAxis);
    const float signX = local.width < 0.0F ? -1.0F : 1.0F;
    const float signY = local.height < 0.0F ? -1.0F : 1.0F;
    quads.reserve(static_cast<std::size_t>(std::max(columns, 0.0F) * std::max(rows, 0.0F)));
    for (float row = 0.0F; row < rows; row += 1.0F) {
        const float y0 = row * tile.y;
        const float h = std::min(tile.y, height - y0);
        for (float column = 0.0F; column < columns; column += 1.0F) {
            const float x0 = column * tile.x;
            const float w = std::min(tile.x, width - x0);
            const Rect part{local.x + signX * x0, local.y + signY * y0, signX * w, signY * h};
            // A cut tile shows the matching share of the picture: width 2.5 over tiles of 1 leaves
            // w = 0.5 and a uv width of 0.5.
            quads.push_back(MakeQuad(part, {0.0F, 0.0F, w / tile.x, h / tile.y}));
        }
    }
}

std::vector<const SpriteRenderer*> SpriteRenderer::InDrawOrder(Scene& scene) {
    std::vector<const SpriteRenderer*> renderers;
    for (const SpriteRenderer* renderer : scene.FindObjectsOfType<SpriteRenderer>()) {
        if (renderer->Enabled()) {
            renderers.push_back(renderer);
        }
    }
    // The sort must be stable to keep the search order among equal values. Invisible renderers
    // remain listed, as only Enabled is tested.
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) {
                         return a->sortingOrder < b->sortingOrder;
                     });
    return renderers;
}

}  // namespace engine
