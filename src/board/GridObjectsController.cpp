/*
 * Keeps a registry of grid objects per scene and answers which objects stand on a cell and which
 * cells are free. An object enters through AddObject under its current Index, moves with Refile
 * when that index changes and leaves through RemoveObject. These calls use the registry of the
 * object's own scene, while Objects and GetObjectsAt ask that of the running engine. The random
 * searches take their bounds from the controller's grid, gather the free candidates and draw one,
 * throwing when there is none.
 */
#include "board/GridObjectsController.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "board/Grid.h"
#include "board/GridObject.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"

namespace {

using ObjectList = GridObjectsController::ObjectList;

// An object's place in the registry: when it registered, and the cell it is filed under.
struct Filing {
    std::uint64_t order = 0;
    // A copy taken at filing time: when Refile runs, the object's Index() already names the new
    // cell, and this still finds the old bucket.
    CellIndex cell;
};

using Bucket = std::vector<std::pair<std::uint64_t, engine::Ref<GridObject>>>;

// The registry, filed three ways so that no query walks every object: by object (keyed by
// address, which an object leaving from its destructor still matches when its handles already
// read empty), by registration order, and by cell (each cell's entries in registration order).
class Registry final {
  public:
    bool Contains(const GridObject* obj) const { return m_byObject.contains(obj); }

    // Expects an object that is not registered yet, which AddObject checks. For a repeated one
    // m_byObject would keep the first filing while the other two indexes gained a second entry
    // that Remove could not find.
    void Add(GridObject* obj) {
        const Filing filing{m_nextOrder++, obj->Index()};
        m_byObject.emplace(obj, filing);
        m_inOrder.emplace(filing.order, obj);
        File(filing, obj);
        m_listStale = true;
    }

    void Remove(const GridObject* obj) {
        const auto found = m_byObject.find(obj);
        if (found == m_byObject.end()) {
            return;
        }
        // Must precede the erase from m_byObject, because the filing it reads lives in that entry.
        Unfile(found->second);
        m_inOrder.erase(found->second.order);
        m_byObject.erase(found);
        m_listStale = true;
    }

    void Refile(GridObject* obj) {
        const auto found = m_byObject.find(obj);
        if (found == m_byObject.end() || found->second.cell == obj->Index()) {
            return;
        }
        // The order number is kept, so a moved object ranks in its new cell by its registration.
        // The flat list is sorted by that number alone and need not be rebuilt.
        Unfile(found->second);
        found->second.cell = obj->Index();
        File(found->second, obj);
    }

    // Rebuilt only when asked after a change, so that a caller walking the list is not
    // disturbed by registrations during its walk.
    const ObjectList& List() {
        if (m_listStale) {
            m_list.clear();
            for (const auto& [order, entry] : m_inOrder) {
                if (entry) {
                    m_list.push_back(entry);
                }
            }
            m_listStale = false;
        }
        return m_list;
    }

    std::optional<ObjectList> At(const CellIndex& cell) const {
        const auto bucket = m_byCell.find(cell);
        if (bucket == m_byCell.end()) {
            return std::nullopt;
        }
        ObjectList found;
        for (const auto& [order, entry] : bucket->second) {
            if (entry) {
                found.push_back(entry);
            }
        }
        if (found.empty()) {
            return std::nullopt;
        }
        return found;
    }

  private:
    static bool Before(const Bucket::value_type& entry, std::uint64_t order) {
        return entry.first < order;
    }

    // Inserts by order number, not at the end, since a refiled object may be older than those
    // present: number 5 joining a cell with 2 and 7 goes between them.
    void File(const Filing& filing, GridObject* obj) {
        Bucket& bucket = m_byCell[filing.cell];
        bucket.emplace(std::lower_bound(bucket.begin(), bucket.end(), filing.order, Before),
                       filing.order, obj);
    }

    // Finds the entry by cell and number without touching the object, so it also works while that
    // object is being destroyed.
    void Unfile(const Filing& filing) {
        const auto bucket = m_byCell.find(filing.cell);
        if (bucket == m_byCell.end()) {
            return;
        }
        Bucket& entries = bucket->second;
        const auto at = std::lower_bound(entries.begin(), entries.end(), filing.order, Before);
        if (at != entries.end() && at->first == filing.order) {
            entries.erase(at);
        }
        if (entries.empty()) {
            m_byCell.erase(bucket);
        }
    }

    std::uint64_t m_nextOrder = 0;
    std::unordered_map<const GridObject*, Filing> m_byObject;
    std::map<std::uint64_t, engine::Ref<GridObject>> m_inOrder;
    std::unordered_map<CellIndex, Bucket> m_byCell;
    ObjectList m_list;
    bool m_listStale = false;
};

// One registry per scene: a level played out of sight on a nested engine
// (engine::Engine::Nested) has a board of its own, and the game's board is left alone. Objects
// file themselves in their own scene's; questions go to the running engine's scene.
Registry& RegistryOf(const engine::Scene* scene) {
    // References into an unordered_map survive later insertions, so a Registry& stays valid when
    // another scene's registry is created.
    static std::unordered_map<const engine::Scene*, Registry> registries;
    return registries[scene];
}

// Without an engine the questions go to the null scene's registry, which stays empty because
// objects file under the address of a real scene.
Registry& TheRegistry() {
    engine::Engine* engine = engine::Engine::TryInstance();
    return RegistryOf(engine != nullptr ? &engine->GetScene() : nullptr);
}

Registry& RegistryOf(const GridObject& obj) {
    return RegistryOf(&obj.GetScene());
}

}  // namespace

GridObjectsController& GridObjectsController::Instance() {
    return engine::SceneInstance<GridObjectsController>::Require(
        "No GridObjectsController in the scene");
}

// The reference is to the registry's own vector. Calling this again after a registration change
// refills it, so a loop over the result must not do that, or must walk a copy.
const GridObjectsController::ObjectList& GridObjectsController::Objects() {
    return TheRegistry().List();
}

void GridObjectsController::AddObject(GridObject* obj) {
    if (obj == nullptr) {
        return;
    }
    Registry& registry = RegistryOf(*obj);
    if (registry.Contains(obj)) {
        engine::Log::Warning(obj->GetNode().Name() + " already added to the GridObjects list.");
        return;
    }
    registry.Add(obj);
}

// May be called repeatedly for one object, as GridObject::Leave does on disable, on destroy and
// from the destructor; later calls find nothing to remove.
void GridObjectsController::RemoveObject(GridObject* obj) {
    if (obj != nullptr) {
        RegistryOf(*obj).Remove(obj);
    }
}

std::optional<GridObjectsController::ObjectList> GridObjectsController::GetObjectsAt(
    const CellIndex& index) {
    return TheRegistry().At(index);
}

void GridObjectsController::Refile(GridObject* obj) {
    if (obj != nullptr) {
        RegistryOf(*obj).Refile(obj);
    }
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
    // GetObjectsAt gives no empty list, so this cannot pass for want of objects. One object with a
    // tag outside ignoreTags blocks the cell.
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
            // True when exactly one component is zero: (1, 0) passes, while (1, 1) and (0, 0) need
            // all.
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

// Collects the free cells before drawing, so a single draw is enough and a full board is noticed
// instead of being searched forever. A 12 x 8 board costs 96 cell queries.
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
