/*
 * Builds the platform configuration from the fixed ids and from titles that TextLookup gives at
 * each call, then adds one achievement per pack, named from the caller's list.
 */
#include "services/GameServicesIds.h"

#include <array>
#include <cstddef>

#include "common/MeadowdashUtils.h"
#include "common/TextLookup.h"

engine::GameServices::Configuration GameServicesIds::DefaultConfiguration(
    const std::vector<std::string>& packNames) {
    // The position in this array is the pack's index, which also picks its name from packNames, so
    // both must keep the same order.
    static constexpr std::array<const char*, 3> kPackAchievements = {
        achievement_completed_easy_levels,
        achievement_completed_normal_levels,
        achievement_completed_hard_levels,
    };
    engine::GameServices::Configuration configuration;
    configuration.leaderboards = {
        {leaderboard_most_treasures_collected, TextLookup::Get("leaderboard_treasures")},
    };
    configuration.wording = {
        TextLookup::Get("label_leaderboard"), TextLookup::Get("label_achievements"),
        TextLookup::Get("label_unlocked"), TextLookup::Get("label_achievement_unlocked")};
    const std::string packTitle = TextLookup::Get("achievement_pack");
    for (std::size_t pack = 0; pack < kPackAchievements.size(); ++pack) {
        const char* id = kPackAchievements[pack];
        // With two names given, packs 0 and 1 get the title with their name in place of the
        // marker, and pack 2 shows its id.
        configuration.achievements.push_back(
            {id, pack < packNames.size()
                     ? MeadowdashUtils::ReplaceAll(packTitle, "<string0>", packNames[pack])
                     : std::string(id)});
    }
    return configuration;
}
