#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/CellIndex.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class Grid;
class GridObject;

// The registry of active grid objects and the cell queries asked of it. The registry is one
// list for the whole program, also filed by cell, so that a cell query costs the objects on
// that cell, not all of them; the queries that need the board use the controller found in the
// scene on first use.
class GridObjectsController final : public engine::Component {
  public:
    using ObjectList = std::vector<engine::Ref<GridObject>>;
    // Tags whose objects do not block a cell; std::nullopt means that every object blocks.
    using TagList = std::optional<std::span<const std::string>>;

    // Scene settings
    // The board that bounds neighbour and free-cell searches.
    engine::Ref<Grid> m_grid;

    // The controller in the scene, found on first use and remembered while it lives. Throws
    // std::runtime_error when the scene has none.
    static GridObjectsController& Instance();

    // In order of registration; a grid object is here exactly while it is active.
    static const ObjectList& Objects();
    // A second registration of the same object logs a warning and changes nothing.
    static void AddObject(GridObject* obj);
    static void RemoveObject(GridObject* obj);
    // A fresh list of the objects whose Index equals index, in registry order; std::nullopt,
    // never an empty list, when no object stands there.
    static std::optional<ObjectList> GetObjectsAt(const CellIndex& index);
    // A random offset (components in {-1, 0, 1}) from center to a neighbouring cell of the board
    // that holds nothing, or only objects whose tags are all in ignoreTags. Only the four
    // straight offsets unless all is set, in which case the eight diagonal and straight ones
    // and (0, 0) itself are candidates. Throws std::runtime_error "No free position around
    // (x, y)" when no candidate is free.
    static CellIndex RandomFreeDirectionAround(const CellIndex& center, TagList ignoreTags,
                                               bool all = false);
    // A random board cell on which no object stands, whatever its tag. Throws
    // std::out_of_range when every cell is taken.
    static CellIndex RandomFreeIndex();

  private:
    friend class GridObject;

    // Files a registered object under its new Index(); GridObject calls it whenever the index
    // changes, so that cell queries need not walk the registry.
    static void Refile(GridObject* obj);
    static bool IsDirectionFree(const Grid& grid, const CellIndex& center, TagList ignoreTags,
                                int i, int j);
    // The instance's board; throws std::runtime_error when it has none.
    static const Grid& Board();
};
