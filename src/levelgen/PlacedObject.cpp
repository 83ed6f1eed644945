/*
 * Flattens a level's categories into one list of objects with their cells, keeping the list's
 * order.
 */
#include "levelgen/PlacedObject.h"

#include <algorithm>
#include <cstddef>

std::vector<PlacedObject> PlacedObject::AllOf(const LevelController::Level& level) {
    std::vector<PlacedObject> placed;
    int categoryID = 0;
    for (const LevelController::ObjectCache& category : level.ObjectsList()) {
        const std::vector<CellIndex>& cells = category.CachedPositions();
        // A negative count becomes 0 before the cast, which would otherwise make it huge. A count
        // of 3 with 2 cells gives 2.
        const std::size_t used =
            std::min(cells.size(), static_cast<std::size_t>(std::max(category.count, 0)));
        for (std::size_t j = 0; j < used; ++j) {
            placed.push_back({category.type, cells[j], categoryID});
        }
        ++categoryID;
    }
    return placed;
}
