#pragma once

namespace engine {
class Node;
}  // namespace engine

struct GameWiring;

// The end of a level and the gold-carrot screen, built inside the game's factory.
class EndScreens final {
  public:
    EndScreens() = delete;

    // One banner per reason with the buttons that reason needs (next level after a win,
    // continue after a catch, gold carrots or a video after a time-out), then restart and menu.
    static void BuildEnd(engine::Node& screen, GameWiring& wiring);
    // The saved total, a rewarded video that grants gold carrots, and back.
    static void BuildBuyCarrots(engine::Node& screen, GameWiring& wiring);

    // Gold carrots that one rewarded video on the gold-carrot screen grants.
    static constexpr int kCarrotsPerVideo = 3;
};
