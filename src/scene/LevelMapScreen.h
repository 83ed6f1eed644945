#pragma once

namespace engine {
class Node;
}  // namespace engine

struct GameWiring;

// The level map of the chosen pack: parallax strips, the level buttons with their locks, the
// rabbit and the pulsing next level, scrolled by drag.
class LevelMapScreen final {
  public:
    LevelMapScreen() = delete;

    static void Build(engine::Node& screen, GameWiring& wiring);
};
