#pragma once

#include <string>

#include "common/CellIndex.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class Grid;

// Binds this node to one cell of a grid. While active it is in the GridObjectsController
// registry and snaps back to its cell's centre whenever the grid is resized.
class GridObject final : public engine::Component {
  public:
    GridObject() = default;
    ~GridObject() override;

    // Null when no grid is set or the grid is gone.
    ::Grid* Grid() const { return m_grid.Get(); }
    // The cell the object logically occupies; during a hop it already names the target cell.
    const CellIndex& Index() const { return m_index; }

    // Moves the node to the centre of its cell (z = 0). Without a grid it logs an error and
    // leaves the node where it is.
    void Snap();
    void Snap(const CellIndex& index);
    void Snap(::Grid* grid, const CellIndex& index);
    // Records the cell without moving the node; movers animate the drawn position themselves.
    void ChangeIndex(const CellIndex& index);
    void SetGrid(::Grid* grid);
    // Subscribes Snap to the grid's OnResize exactly once (no-op without a grid).
    void SetGrid();

    // "<node name> (GridObject)", the form used in log lines about this object.
    std::string Description() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void SetIndex(const CellIndex& index);
    void Unsubscribe(::Grid* grid);
    void Leave();

    CellIndex m_index;
    engine::Ref<::Grid> m_grid;
    // Whether Snap may be on m_grid's OnResize; false only when it surely is not.
    bool m_subscribed = false;
};
