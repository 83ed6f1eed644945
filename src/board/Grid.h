#pragma once

#include <cstdint>

#include "common/CellIndex.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

// The board's geometry: a rectangle of equal cells in the world's x-y plane, placed relative to
// this node's world position, which is read afresh on every call.
class Grid final : public engine::Component {
  public:
    // Scene settings. Writing these directly raises nothing; at run time use SetCellSize and
    // SetMatrixSize so that the board's objects follow.
    engine::Vector2 m_cellSize{1.0F, 1.0F};  // world units per cell, x and y
    CellIndex m_matrixSize{12, 8};           // columns (x) and rows (y)
    // Where the node lies inside the board per axis: 0 = left/bottom edge, 1 = right/top edge;
    // values outside [0, 1] act as the nearer edge.
    engine::Vector2 m_pivot{0.0F, 0.0F};

    // Raised after every write of CellSize or MatrixSize, even when the value is unchanged.
    engine::Event<> OnResize;

    const engine::Vector2& CellSize() const { return m_cellSize; }
    void SetCellSize(const engine::Vector2& cellSize);
    const CellIndex& MatrixSize() const { return m_matrixSize; }
    void SetMatrixSize(const CellIndex& matrixSize);

    // The board rectangle in world units.
    engine::Vector2 Size() const;
    // The corner with the smallest x and y, where cell (0, 0) begins.
    engine::Vector2 StartPosition() const;
    engine::Vector2 EndPosition() const;
    engine::Vector2 Center() const;

    bool IsValidIndex(const CellIndex& index) const;
    // The centre of the cell; indices outside the board extrapolate.
    engine::Vector2 GetPosition(const CellIndex& index) const;
    // The board cell whose centre is nearest to the position's x and y; ties go to the lower x,
    // then the lower y, and a position off the board gets the nearest border cell. (0, 0) for
    // a board without columns or rows, or a position that is not finite. Constant time.
    CellIndex ClosestIndexTo(const engine::Vector3& worldPosition) const;
    // The centre of ClosestIndexTo, with z = 0.
    engine::Vector3 ClosestPositionTo(const engine::Vector3& worldPosition) const;

  private:
    // The index in 0..count-1 of the centre nearest to target along one axis, the lower on a tie.
    static std::int32_t ClosestAlong(float start, float cellSize, std::int32_t count, float target);
};
