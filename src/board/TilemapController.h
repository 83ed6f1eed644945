#pragma once

#include <array>
#include <vector>

#include "common/CellIndex.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

class Grid;

// Draws the board: one floor sprite over exactly the board rectangle and four walls just
// outside its edges. Also enlarges a set of nodes (decoration, framing) for boards bigger than
// a reference size. While active with a grid it lays everything out again on every OnResize.
class TilemapController final : public engine::Component {
  public:
    // Indices into m_wallsRenderers.
    static constexpr int WALL_TOP = 0;
    static constexpr int WALL_BOTTOM = 1;
    static constexpr int WALL_LEFT = 2;
    static constexpr int WALL_RIGHT = 3;

    TilemapController() = default;
    ~TilemapController() override;

    // Scene settings
    // The floor; its drawn size and world position are set here. How the sprite fills that
    // size (stretched or tiled) is the renderer's own setting.
    engine::Ref<engine::SpriteRenderer> m_tileRenderer;
    // In the order of the WALL_ constants. An empty entry is skipped.
    std::array<engine::Ref<engine::SpriteRenderer>, 4> m_wallsRenderers;
    engine::Ref<::Grid> m_grid;
    // Nodes whose scale follows the board size; each one's local scale is recorded the first
    // time Initialize sees it and the factor always multiplies that recorded scale.
    std::vector<engine::Ref<engine::Node>> m_objectsToScale;
    // The board size (columns, rows) at which the nodes keep their recorded scale; both
    // components must be above 0.
    CellIndex m_scalingReference{12, 8};
    // Blend between the column ratio (this weight) and the row ratio (1 - weight).
    float m_scalingWeight = 0.5F;

    // Lays out the floor, the scaled nodes and the walls for the grid's current size. Without
    // a grid it logs an error and changes nothing.
    void Initialize();
    // Lays out the four walls only: the top and bottom ones columns + 2 cell widths wide and
    // one cell high, the side ones one cell wide and rows high, each with its inner edge on the
    // board's edge, at the z of this node.
    void SetWalls();

    // max(columns, reference.x) / reference.x weighted against the same for rows; never below
    // 1 for a weight in [0, 1]. Also what Initialize applies.
    static float ScaleFactor(const CellIndex& matrixSize, const CellIndex& reference, float weight);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void UpdateScalingCache();

    std::vector<engine::Vector3> m_scalingCache;
};
