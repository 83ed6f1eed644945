#pragma once

namespace engine {
class Node;
}  // namespace engine

struct GameWiring;

// The settings screen, reached from the main menu's gear: language, sound and volume,
// fullscreen, the player's keys, the reset of all progress and the buttons to the consent
// panel, rating, feedback, sharing and the privacy policy. Its SettingsController sits on the
// screen node; the scene connects that controller's request events to the services.
class SettingsScreen final {
  public:
    SettingsScreen() = delete;

    // Fills an unplaced screen node (a rect stretched over the canvas) inside the game's factory.
    static void Build(engine::Node& screen, GameWiring& wiring);
};
