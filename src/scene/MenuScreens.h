#pragma once

namespace engine {
class Node;
}  // namespace engine

struct GameWiring;

// The screens around play: the main menu, the pack choice and the pause screen. Each builder
// fills an unplaced screen node (a rect stretched over the canvas) inside the game's factory.
class MenuScreens final {
  public:
    MenuScreens() = delete;

    // Title, play, gold carrots, leaderboard, achievements and sound; the top-right corner
    // keeps room for a settings button.
    static void BuildMain(engine::Node& screen, GameWiring& wiring);
    // One button per pack, locked packs greyed with their lock, and a back button.
    static void BuildPackChoice(engine::Node& screen, GameWiring& wiring);
    // Over the frozen board: resume, restart and menu.
    static void BuildPause(engine::Node& screen, GameWiring& wiring);
};
