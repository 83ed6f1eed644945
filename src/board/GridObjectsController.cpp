#include "board/GridObjectsController.h"

#include <algorithm>
#include <stdexcept>

#include "board/Grid.h"
#include "board/GridObject.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneInstance.h"

namespace {

GridObjectsController::ObjectList& Registry() {
    static GridObjectsController::ObjectList registry;
    return registry;
}

// Entries whose object was deleted without leaving (a scene torn down mid-walk) are dropped so
// that the registry never answers with them.
void DropDeadEntries(GridObjectsController::ObjectList& registry) {
    std::erase_if(registry, [](const engine::Ref<GridObject>& entry) { return !entry; });
}

}  // namespace

GridObjectsController& GridObjectsController::Instance() {
    return engine::SceneInstance<GridObjectsController>::Require(
        "No GridObjectsController in the scene");
}

const GridObjectsController::ObjectList& GridObjectsController::Objects() {
    ObjectList& registry = Registry();
    DropDeadEntries(registry);
    return registry;
}

void GridObjectsController::AddObject(GridObject* obj) {
    if (obj == nullptr) {
        return;
    }
    ObjectList& registry = Registry();
    DropDeadEntries(registry);
    if (std::find(registry.begin(), registry.end(), obj) != registry.end()) {
        engine::Log::Warning(obj->GetNode().Name() + " already added to the GridObjects list.");
        return;
    }
    registry.emplace_back(obj);
}

void GridObjectsController::RemoveObject(GridObject* obj) {
    ObjectList& registry = Registry();
    DropDeadEntries(registry);
    const auto found = std::find(registry.begin(), registry.end(), obj);
    if (obj != nullptr && found != registry.end()) {
        registry.erase(found);
    }
}

std::optional<GridObjectsController::ObjectList> GridObjectsController::GetObjectsAt(
    const CellIndex& index) {
    ObjectList found;
    for (const engine::Ref<GridObject>& entry : Registry()) {
        if (entry && entry->Index() == index) {
            found.push_back(entry);
        }
    }
    if (found.empty()) {
        return std::nullopt;
    }
    return found;
}

bool GridObjectsController::IsDirectionFree(const Grid& grid, const CellIndex& center,
                                            TagList ignoreTags, int i, int j) {
    const CellIndex target = center + CellIndex{i, j};
    if (!grid.IsValidIndex(target)) {
        return false;
    }
    const std::optional<ObjectList> objects = GetObjectsAt(target);
    if (!objects) {
        return true;
    }
    if (!ignoreTags) {
        return false;
    }
    return std::all_of(objects->begin(), objects->end(), [&](const engine::Ref<GridObject>& obj) {
        return obj && std::find(ignoreTags->begin(), ignoreTags->end(), obj->GetNode().Tag()) !=
                          ignoreTags->end();
    });
}

CellIndex GridObjectsController::RandomFreeDirectionAround(const CellIndex& center,
                                                           TagList ignoreTags, bool all) {
    const Grid& grid = Board();
    std::vector<CellIndex> free;
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            const bool straight = (i == 0) != (j == 0);
            if ((all || straight) && IsDirectionFree(grid, center, ignoreTags, i, j)) {
                free.emplace_back(i, j);
            }
        }
    }
    if (free.empty()) {
        throw std::runtime_error("No free position around (" + std::to_string(center.x) + ", " +
                                 std::to_string(center.y) + ")");
    }
    return free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
}

CellIndex GridObjectsController::RandomFreeIndex() {
    const Grid& grid = Board();
    const CellIndex size = grid.MatrixSize();
    std::vector<CellIndex> free;
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (!GetObjectsAt({x, y})) {
                free.emplace_back(x, y);
            }
        }
    }
    if (free.empty()) {
        throw std::out_of_range("No free cell on the board");
    }
    return free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
}

const Grid& GridObjectsController::Board() {
    const Grid* grid = Instance().m_grid.Get();
    if (grid == nullptr) {
        throw std::runtime_error("GridObjectsController has no grid assigned");
    }
    return *grid;
}
