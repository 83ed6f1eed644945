/*
 * Copies the grid centre's x and y to its node every frame, and on demand through Refresh.
 */
#include "actors/CameraPivot.h"

#include "board/Grid.h"
#include "engine/Node.h"

void CameraPivot::Refresh() {
    const ::Grid* grid = m_grid.Get();
    if (grid == nullptr) {
        return;
    }
    const engine::Vector2 centre = grid->Center();
    engine::Node& node = GetNode();
    node.SetPosition({centre.x, centre.y, node.Position().z});
}

void CameraPivot::Update() {
    Refresh();
}
