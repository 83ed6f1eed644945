#include "board/GridObject.h"

#include "board/Grid.h"
#include "board/GridObjectsController.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace {
// Snap is overloaded; the grid's resize event takes the one without arguments.
constexpr void (GridObject::*kSnapOnResize)() = &GridObject::Snap;
}  // namespace

GridObject::~GridObject() {
    // Also covers objects whose node never became active (no OnDestroy then), so that neither
    // the registry nor a grid keeps a callback into a deleted object.
    Leave();
}

void GridObject::Snap() {
    const ::Grid* grid = m_grid.Get();
    if (grid == nullptr) {
        engine::Log::Error(Description() + " doesn't have a grid assigned!");
        return;
    }
    const engine::Vector2 centre = grid->GetPosition(m_index);
    GetNode().SetPosition({centre.x, centre.y, 0.0F});
}

void GridObject::Snap(const CellIndex& index) {
    SetIndex(index);
    Snap();
}

void GridObject::Snap(::Grid* grid, const CellIndex& index) {
    SetGrid(grid);
    SetIndex(index);
    Snap();
}

void GridObject::ChangeIndex(const CellIndex& index) {
    SetIndex(index);
}

void GridObject::SetGrid(::Grid* grid) {
    ::Grid* previous = m_grid.Get();
    if (previous != nullptr && previous != grid) {
        // A grid left behind must not keep snapping this object.
        Unsubscribe(previous);
    }
    m_grid = grid;
    SetGrid();
}

void GridObject::SetGrid() {
    ::Grid* grid = m_grid.Get();
    if (grid == nullptr) {
        return;
    }
    // Removing walks the grid's whole list when the entry is not there, which would make a
    // level's setup quadratic in its objects; a fresh object skips it.
    if (m_subscribed) {
        grid->OnResize.Remove(this, kSnapOnResize);
    }
    grid->OnResize.Add(this, kSnapOnResize);
    m_subscribed = true;
}

std::string GridObject::Description() const {
    return GetNode().Name() + " (GridObject)";
}

void GridObject::OnEnable() {
    GridObjectsController::AddObject(this);
    SetGrid();
}

void GridObject::OnDisable() {
    Leave();
}

void GridObject::OnDestroy() {
    Leave();
}

void GridObject::SetIndex(const CellIndex& index) {
    m_index = index;
    GridObjectsController::Refile(this);
}

void GridObject::Unsubscribe(::Grid* grid) {
    if (m_subscribed) {
        grid->OnResize.Remove(this, kSnapOnResize);
        m_subscribed = false;
    }
}

void GridObject::Leave() {
    GridObjectsController::RemoveObject(this);
    if (::Grid* grid = m_grid.Get()) {
        Unsubscribe(grid);
    }
}
