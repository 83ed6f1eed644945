#include "board/Grid.h"

#include <algorithm>
#include <cmath>

#include "engine/Mathf.h"
#include "engine/Node.h"

void Grid::SetCellSize(const engine::Vector2& cellSize) {
    m_cellSize = cellSize;
    OnResize.Raise();
}

void Grid::SetMatrixSize(const CellIndex& matrixSize) {
    m_matrixSize = matrixSize;
    OnResize.Raise();
}

engine::Vector2 Grid::Size() const {
    return {m_cellSize.x * static_cast<float>(m_matrixSize.x),
            m_cellSize.y * static_cast<float>(m_matrixSize.y)};
}

engine::Vector2 Grid::StartPosition() const {
    const engine::Vector2 origin(GetNode().Position());
    const engine::Vector2 size = Size();
    return {origin.x - size.x * engine::Mathf::Clamp01(m_pivot.x),
            origin.y - size.y * engine::Mathf::Clamp01(m_pivot.y)};
}

engine::Vector2 Grid::EndPosition() const {
    return StartPosition() + Size();
}

engine::Vector2 Grid::Center() const {
    return StartPosition() + Size() * 0.5F;
}

bool Grid::IsValidIndex(const CellIndex& index) const {
    return index.x >= 0 && index.x < m_matrixSize.x && index.y >= 0 && index.y < m_matrixSize.y;
}

engine::Vector2 Grid::GetPosition(const CellIndex& index) const {
    const engine::Vector2 start = StartPosition();
    return {start.x + m_cellSize.x * static_cast<float>(index.x) + m_cellSize.x * 0.5F,
            start.y + m_cellSize.y * static_cast<float>(index.y) + m_cellSize.y * 0.5F};
}

CellIndex Grid::ClosestIndexTo(const engine::Vector3& worldPosition) const {
    // A position that is not finite is equally far (infinitely, or undefined) from every
    // centre, and a board without cells has none to compare: either way the first cell stands.
    if (m_matrixSize.x <= 0 || m_matrixSize.y <= 0 || !std::isfinite(worldPosition.x) ||
        !std::isfinite(worldPosition.y)) {
        return {0, 0};
    }
    const engine::Vector2 start = StartPosition();
    // Equal cells make the distance separable: the nearest column and the nearest row
    // together give the nearest cell, and the lowest of tied columns (rows) is the one met first.
    return {ClosestAlong(start.x, m_cellSize.x, m_matrixSize.x, worldPosition.x),
            ClosestAlong(start.y, m_cellSize.y, m_matrixSize.y, worldPosition.y)};
}

std::int32_t Grid::ClosestAlong(float start, float cellSize, std::int32_t count, float target) {
    const auto centre = [&](std::int32_t i) {
        return start + cellSize * static_cast<float>(i) + cellSize * 0.5F;
    };
    // The target's place in cells, counted from the first centre.
    const double fromFirst = (static_cast<double>(target) - start) / cellSize - 0.5;
    if (!std::isfinite(fromFirst)) {
        // A cell size of 0: every centre is as near as the first.
        return 0;
    }
    const auto last = static_cast<double>(count - 1);
    const auto below = static_cast<std::int32_t>(std::clamp(std::floor(fromFirst), 0.0, last));
    // The neighbours too, compared as the centres are computed, so that float rounding cannot
    // pick a cell that a comparison of those centres would not.
    std::int32_t best = std::max(below - 1, 0);
    float bestDistance = std::fabs(centre(best) - target);
    for (std::int32_t i = best + 1; i <= std::min(below + 1, count - 1); ++i) {
        const float distance = std::fabs(centre(i) - target);
        // Strictly closer only, so a tie keeps the lower cell.
        if (bestDistance > distance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

engine::Vector3 Grid::ClosestPositionTo(const engine::Vector3& worldPosition) const {
    const engine::Vector2 centre = GetPosition(ClosestIndexTo(worldPosition));
    return {centre.x, centre.y, 0.0F};
}
