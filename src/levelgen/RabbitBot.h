#pragma once

#include <vector>

#include "common/CellIndex.h"
#include "engine/Vector2.h"

namespace engine {
class Engine;
}  // namespace engine

class Grid;
class PlayerController;

// Plays the running level as a player with a keyboard would: once a frame it looks at the
// board (trees, rocks, caves, treasures, the wolves where they stand and when each is due to
// step next), plans the way to the nearest treasure with the level tool's RoutePlanner, and
// holds the arrow keys' axes for the next frame. It waits where it stands rather than step
// beside a wolf that may hop there before the rabbit is through, and steps aside when the wolf
// could reach it where it waits.
class RabbitBot final {
  public:
    explicit RabbitBot(engine::Engine& engine) : m_engine(engine) {}

    // Reads the scene and sets the steering for the next Engine::Tick.
    void Steer();

  private:
    struct Wolf;
    struct Board;

    void Hold(engine::Vector2 axes);
    void DropMeatFor(const Board& board, const CellIndex& here);
    // To rest on the centre of the rabbit's cell, toCentre away from where it is drawn.
    void Stay(engine::Vector2 toCentre);
    Board ReadBoard(const Grid& grid) const;
    // Seconds from now after which a wolf may be close enough to catch a rabbit in each cell.
    std::vector<float> DangerTimes(const Board& board) const;
    void Choose(const Board& board, const PlayerController& player, const Grid& grid);

    engine::Engine& m_engine;
    // Where the rabbit was drawn at the last Steer, and how far it went since the one before.
    engine::Vector2 m_lastPosition;
    engine::Vector2 m_moved;
};
