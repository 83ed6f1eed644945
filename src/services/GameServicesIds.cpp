/*
 * Pairs the leaderboard and achievement ids with display titles in a configuration built anew on
 * each call, so a caller may alter its copy without touching another's.
 */
#include "services/GameServicesIds.h"

engine::GameServices::Configuration GameServicesIds::DefaultConfiguration() {
    engine::GameServices::Configuration configuration;
    configuration.leaderboards = {
        {leaderboard_most_treasures_collected, "Most treasures collected"},
    };
    configuration.achievements = {
        {achievement_completed_easy_levels, "Completed easy levels"},
        {achievement_completed_normal_levels, "Completed normal levels"},
        {achievement_completed_hard_levels, "Completed hard levels"},
    };
    return configuration;
}
