#include "board/Grid.h"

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
    const engine::Vector2 target(worldPosition);
    CellIndex best{0, 0};
    float bestDistance = engine::Vector2::Distance(GetPosition(best), target);
    for (int x = 0; x < m_matrixSize.x; ++x) {
        for (int y = 0; y < m_matrixSize.y; ++y) {
            const float distance = engine::Vector2::Distance(GetPosition({x, y}), target);
            // Strictly closer only, so a tie keeps the cell met first.
            if (bestDistance > distance) {
                best = {x, y};
                bestDistance = distance;
            }
        }
    }
    return best;
}

engine::Vector3 Grid::ClosestPositionTo(const engine::Vector3& worldPosition) const {
    const engine::Vector2 centre = GetPosition(ClosestIndexTo(worldPosition));
    return {centre.x, centre.y, 0.0F};
}
