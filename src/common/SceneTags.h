#pragma once

// The tags the scene gives its objects; movement and pick-ups recognise objects by them.
class SceneTags final {
  public:
    SceneTags() = delete;

    static constexpr const char* kPlayer = "Player";
    static constexpr const char* kTreasure = "Treasure";
    static constexpr const char* kCarrot = "Carrot";
    static constexpr const char* kMeat = "Meat";
    static constexpr const char* kBoots = "Boots";
    static constexpr const char* kCave = "Cave";
    static constexpr const char* kTree = "Tree";
    static constexpr const char* kRock = "Rock";
    static constexpr const char* kWolf = "Wolf";
};
