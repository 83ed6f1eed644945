#pragma once

#include <string>
#include <vector>

#include "engine/GameServices.h"

// The game's leaderboard and achievements on the game-services platform. The ids are what the
// platform stores scores and progress under: changing one loses what was reported to it.
class GameServicesIds final {
  public:
    GameServicesIds() = delete;

    // The lifetime number of treasures collected.
    static constexpr const char* leaderboard_most_treasures_collected = "most_treasures_collected";
    // Progress through packs 0, 1 and 2, in percent.
    static constexpr const char* achievement_completed_easy_levels = "completed_easy_levels";
    static constexpr const char* achievement_completed_normal_levels = "completed_normal_levels";
    static constexpr const char* achievement_completed_hard_levels = "completed_hard_levels";

    // The four ids with the titles the platform's views show for them, and the words of the
    // views that the local stand-in draws, in the language of the moment: a pack's achievement is
    // named after the pack as packNames (in pack order, as the pack screen shows them) has it; a
    // pack without a name there reads as its id.
    static engine::GameServices::Configuration DefaultConfiguration(
        const std::vector<std::string>& packNames = {});
};
