/*
 * Fits the floor sprite, the walls and a set of scaled nodes to the grid's current rectangle.
 * Initialize does the full layout and ends with SetWalls, which also works alone; between OnEnable
 * and OnDisable the grid's OnResize runs it again. Grid measures are read afresh on each run. What
 * carries over is the cache of recorded node scales, which keeps repeated layouts from
 * compounding.
 */
#include "board/TilemapController.h"

#include <algorithm>

#include "board/Grid.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vector2.h"

TilemapController::~TilemapController() {
    // A controller deleted without a deactivation first must not stay on the grid's list.
    if (::Grid* grid = m_grid.Get()) {
        grid->OnResize.Remove(this, &TilemapController::Initialize);
    }
}

void TilemapController::Initialize() {
    const ::Grid* grid = m_grid.Get();
    if (grid == nullptr) {
        engine::Log::Error("TilemapController doesn't have a grid assigned!");
        return;
    }
    if (engine::SpriteRenderer* floor = m_tileRenderer.Get()) {
        const engine::Vector2 centre = grid->Center();
        floor->size = grid->Size();
        floor->GetNode().SetPosition({centre.x, centre.y, 0.0F});
    }

    // Must run before the loop below, which uses the same index k for the object list and the
    // cache and so needs both to be equally long.
    UpdateScalingCache();
    if (m_scalingReference.x > 0 && m_scalingReference.y > 0) {
        const float factor = ScaleFactor(grid->MatrixSize(), m_scalingReference, m_scalingWeight);
        for (std::size_t k = 0; k < m_objectsToScale.size(); ++k) {
            if (engine::Node* node = m_objectsToScale[k].Get()) {
                node->SetLocalScale(m_scalingCache[k] * factor);
            }
        }
    } else {
        // A zero reference would divide by zero and blow the nodes up to infinity.
        engine::Log::Error("TilemapController's scaling reference must be above 0");
    }

    SetWalls();
}

void TilemapController::SetWalls() {
    const ::Grid* grid = m_grid.Get();
    if (grid == nullptr) {
        engine::Log::Error("TilemapController doesn't have a grid assigned!");
        return;
    }
    const auto columns = static_cast<float>(grid->MatrixSize().x);
    const auto rows = static_cast<float>(grid->MatrixSize().y);
    const engine::Vector2 cell = grid->CellSize();
    const engine::Vector2 start = grid->StartPosition();
    const engine::Vector2 end = grid->EndPosition();
    const engine::Vector2 centre = grid->Center();
    const float z = GetNode().Position().z;

    // Horizontal walls are the column count plus two cell widths wide, which with unit cells
    // runs them one cell past each side and covers the corners; the side walls are the row
    // count tall. Each wall's size is set before it is placed by it.
    const auto place = [&](int wall, engine::Vector2 size, auto position) {
        engine::SpriteRenderer* renderer = m_wallsRenderers[static_cast<std::size_t>(wall)].Get();
        if (renderer == nullptr) {
            return;
        }
        renderer->size = size;
        const engine::Vector2 drawn = renderer->size;
        const engine::Vector2 at = position(drawn);
        renderer->GetNode().SetPosition({at.x, at.y, z});
    };
    // On a 12 x 8 board of unit cells this wall is 14 x 1, and its centre lies 0.5 above end.y so
    // that its lower edge meets the board's edge.
    place(WALL_TOP, {columns + 2.0F * cell.x, cell.y},
          [&](engine::Vector2 size) { return engine::Vector2(centre.x, end.y + size.y / 2.0F); });
    place(WALL_BOTTOM, {columns + 2.0F * cell.x, cell.y},
          [&](engine::Vector2 size) { return engine::Vector2(centre.x, start.y - size.y / 2.0F); });
    place(WALL_LEFT, {cell.x, rows},
          [&](engine::Vector2 size) { return engine::Vector2(start.x - size.x / 2.0F, centre.y); });
    place(WALL_RIGHT, {cell.x, rows},
          [&](engine::Vector2 size) { return engine::Vector2(end.x + size.x / 2.0F, centre.y); });
}

float TilemapController::ScaleFactor(const CellIndex& matrixSize, const CellIndex& reference,
                                     float weight) {
    // A board smaller than the reference counts as the reference. With reference 12 x 8 and weight
    // 0.5, an 18 x 8 board gives 0.5 * 1.5 + 1 * 0.5 = 1.25, while 6 x 4 gives 1.
    const int a = std::max(matrixSize.x, reference.x);
    const int b = std::max(matrixSize.y, reference.y);
    return weight * (static_cast<float>(a) / static_cast<float>(reference.x)) +
           (static_cast<float>(b) / static_cast<float>(reference.y)) * (1.0F - weight);
}

void TilemapController::OnEnable() {
    if (::Grid* grid = m_grid.Get()) {
        // Removed first so that a repeated enable does not subscribe the same handler twice.
        grid->OnResize.Remove(this, &TilemapController::Initialize);
        grid->OnResize.Add(this, &TilemapController::Initialize);
    }
}

void TilemapController::OnDisable() {
    if (::Grid* grid = m_grid.Get()) {
        grid->OnResize.Remove(this, &TilemapController::Initialize);
    }
}

void TilemapController::UpdateScalingCache() {
    // The cache's size is the index of the next node to record, so scales recorded earlier are not
    // overwritten by already multiplied ones. An entry that is empty at this moment is recorded as
    // One.
    while (m_scalingCache.size() < m_objectsToScale.size()) {
        const engine::Node* node = m_objectsToScale[m_scalingCache.size()].Get();
        m_scalingCache.push_back(node != nullptr ? node->LocalScale() : engine::Vector3::One());
    }
    // Drops the surplus when the list has shrunk; scales belong to list positions, not to nodes.
    m_scalingCache.resize(m_objectsToScale.size());
}
