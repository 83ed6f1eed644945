#pragma once

namespace engine {
class Node;
}  // namespace engine

struct GameWiring;

// The gameplay screen over the board: clock bar, counters, the meat and gold-carrot buttons,
// the tutorial line, pause, sound, the joystick, the countdown and the flying icons.
class PlayScreen final {
  public:
    PlayScreen() = delete;

    static void Build(engine::Node& screen, GameWiring& wiring);
};
