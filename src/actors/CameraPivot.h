#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class Grid;

// Keeps its node on the centre of the board, at the node's own depth, so that the in-level
// camera can aim between the board and the rabbit. Follows the board when it is resized.
class CameraPivot final : public engine::Component {
  public:
    // Scene settings
    engine::Ref<::Grid> m_grid;

    // Moves the node onto the board's centre now; also done in every Update. Nothing happens
    // without a grid.
    void Refresh();

  protected:
    void Update() override;
};
