/*
 * Turns three constant tables of level rows into the pack objects that the level controller works
 * with. Each table row becomes one level and each table one pack, so a row's position in its table
 * is the level's index in the pack. The work runs downwards from All through MakePack to
 * MakeLevel, and every call builds a fresh set, since nothing is cached or shared.
 */
#include "scene/LevelPacks.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace {

using Level = LevelController::Level;

// Rows are written as positional braces, so reordering these fields silently changes what the
// numbers in all three tables mean.
struct LevelRow final {
    // Columns first, then rows.
    CellIndex size;
    // Counted from zero, so each part must stay below the same part of size: {13, 8} is the last
    // column and last row of a {14, 9} board.
    CellIndex start;
    float seconds = 0.0F;
    // Becomes the count of the level's single Treasure category.
    int treasures = 0;
    // From the bot's own run of the level: BotWinsEveryLevelTest prints the row to write when
    // these disagree with it (data/Levels/README.md).
    StarThresholds stars;
    // Stays null when a row leaves it out, which MakeLevel turns into an empty optional.
    const char* tutorialKey = nullptr;
};

// Each pack opens gently and ends on its hardest boards; the easy pack introduces one kind of
// object per level before mixing them.
constexpr std::array<LevelRow, 20> kEasy = {{
    {{8, 5}, {1, 2}, 11.5F, 1, {0.4F, 0.7F}, "tutorial_move"},
    {{9, 6}, {4, 3}, 28.0F, 3, {0.4F, 0.7F}, "tutorial_treasure"},
    {{10, 6}, {4, 3}, 15.0F, 3, {0.25F, 0.45F}, "tutorial_carrot"},
    {{10, 7}, {1, 3}, 19.5F, 3, {0.35F, 0.65F}, "tutorial_obstacles"},
    {{11, 7}, {1, 3}, 27.5F, 4, {0.35F, 0.65F}, "tutorial_wolf"},
    {{11, 7}, {1, 3}, 20.0F, 4, {0.35F, 0.65F}, "tutorial_meat"},
    {{14, 6}, {1, 3}, 18.0F, 4, {0.35F, 0.6F}, "tutorial_boots"},
    {{12, 8}, {1, 4}, 27.0F, 3, {0.3F, 0.6F}, "tutorial_cave"},
    {{12, 8}, {1, 4}, 9.5F, 4, {0.3F, 0.6F}},
    {{12, 8}, {1, 4}, 26.5F, 4, {0.3F, 0.55F}},
    {{13, 8}, {1, 4}, 17.5F, 3, {0.3F, 0.55F}},
    {{13, 9}, {3, 4}, 23.0F, 4, {0.3F, 0.55F}},
    {{14, 9}, {1, 4}, 33.5F, 4, {0.25F, 0.5F}},
    {{14, 9}, {1, 4}, 27.5F, 5, {0.25F, 0.5F}},
    {{14, 9}, {13, 4}, 19.5F, 5, {0.25F, 0.5F}},
    {{14, 9}, {0, 4}, 38.5F, 5, {0.25F, 0.45F}},
    {{15, 9}, {1, 4}, 20.5F, 4, {0.25F, 0.45F}},
    {{14, 9}, {0, 4}, 18.0F, 5, {0.25F, 0.45F}},
    {{14, 9}, {13, 8}, 20.5F, 3, {0.2F, 0.4F}},
    {{14, 9}, {13, 4}, 20.5F, 5, {0.2F, 0.4F}},
}};

// Only the opening level carries a tutorial key here. The array length is fixed at 20: an extra
// row fails to compile, but a missing one is filled in with a default row of 0 seconds and 0
// treasures.
constexpr std::array<LevelRow, 20> kMedium = {{
    {{12, 8}, {1, 4}, 16.0F, 4, {0.25F, 0.5F}, "tutorial_wolf_medium"},
    {{12, 8}, {1, 2}, 13.5F, 5, {0.3F, 0.55F}},
    {{13, 8}, {0, 2}, 38.5F, 4, {0.25F, 0.45F}},
    {{13, 9}, {5, 4}, 25.5F, 4, {0.25F, 0.45F}},
    {{14, 9}, {1, 4}, 22.0F, 5, {0.25F, 0.45F}},
    {{14, 9}, {1, 4}, 22.0F, 5, {0.2F, 0.4F}},
    {{15, 9}, {1, 4}, 25.0F, 5, {0.2F, 0.4F}},
    {{15, 10}, {1, 4}, 36.0F, 5, {0.2F, 0.4F}},
    {{15, 10}, {1, 4}, 40.5F, 8, {0.2F, 0.4F}},
    {{16, 10}, {1, 4}, 31.5F, 7, {0.2F, 0.4F}},
    {{16, 10}, {1, 4}, 23.0F, 6, {0.2F, 0.4F}},
    {{16, 10}, {1, 4}, 31.5F, 6, {0.2F, 0.35F}},
    {{16, 10}, {0, 5}, 26.0F, 4, {0.2F, 0.35F}},
    {{16, 10}, {0, 5}, 30.0F, 7, {0.2F, 0.35F}},
    {{17, 10}, {1, 5}, 21.0F, 6, {0.15F, 0.35F}},
    {{16, 10}, {0, 4}, 29.0F, 5, {0.15F, 0.3F}},
    {{16, 10}, {0, 9}, 19.5F, 6, {0.15F, 0.3F}},
    {{16, 10}, {0, 5}, 17.5F, 6, {0.15F, 0.3F}},
    {{16, 10}, {0, 5}, 28.5F, 5, {0.15F, 0.3F}},
    {{18, 10}, {2, 4}, 22.5F, 7, {0.15F, 0.3F}},
}};

constexpr std::array<LevelRow, 20> kHard = {{
    {{14, 9}, {1, 4}, 16.0F, 4, {0.2F, 0.4F}, "tutorial_wolf_hard"},
    {{14, 9}, {1, 4}, 20.0F, 6, {0.2F, 0.35F}},
    {{15, 9}, {1, 4}, 26.5F, 11, {0.2F, 0.35F}},
    {{15, 10}, {1, 4}, 22.5F, 6, {0.2F, 0.35F}},
    {{16, 10}, {7, 1}, 25.5F, 7, {0.2F, 0.35F}},
    {{16, 10}, {1, 3}, 19.0F, 6, {0.15F, 0.3F}},
    {{17, 10}, {1, 4}, 25.5F, 8, {0.15F, 0.3F}},
    {{18, 11}, {1, 5}, 22.0F, 6, {0.15F, 0.3F}},
    {{18, 11}, {1, 5}, 28.5F, 7, {0.15F, 0.3F}},
    {{19, 11}, {1, 5}, 27.0F, 8, {0.15F, 0.3F}},
    {{20, 12}, {1, 5}, 33.0F, 9, {0.15F, 0.3F}},
    {{20, 12}, {1, 5}, 32.0F, 9, {0.15F, 0.3F}},
    {{20, 12}, {19, 6}, 32.0F, 8, {0.15F, 0.25F}},
    {{20, 12}, {0, 6}, 20.5F, 10, {0.15F, 0.25F}},
    {{20, 12}, {0, 6}, 14.0F, 5, {0.1F, 0.25F}},
    {{20, 12}, {19, 5}, 25.5F, 8, {0.1F, 0.25F}},
    {{20, 12}, {1, 6}, 26.5F, 7, {0.1F, 0.25F}},
    {{20, 12}, {19, 6}, 22.0F, 8, {0.1F, 0.25F}},
    {{20, 12}, {19, 6}, 19.0F, 14, {0.1F, 0.2F}},
    {{20, 12}, {0, 6}, 28.5F, 10, {0.1F, 0.2F}},
}};

Level MakeLevel(const LevelRow& row) {
    Level level;
    level.SetMatrixSize(row.size);
    level.SetPlayerStart(row.start);
    level.SetTime(row.seconds);
    level.SetStars(row.stars);
    // The null check must come before the string is made, because constructing a std::string from
    // a null pointer is undefined.
    level.SetTutorialTextKey(
        row.tutorialKey != nullptr ? std::optional<std::string>(row.tutorialKey) : std::nullopt);
    LevelController::ObjectCache treasures;
    treasures.type = LevelController::GridObjectType::Treasure;
    treasures.count = row.treasures;
    // Type and count have to be set before this line, as the local category is moved from here.
    level.ObjectsList().push_back(std::move(treasures));
    return level;
}

// Takes a span, so the table's length is not fixed here and the pack gets as many levels as there
// are rows.
LevelController::LevelPack MakePack(const char* nameKey, std::span<const LevelRow> rows) {
    LevelController::LevelPack pack;
    pack.SetNameKey(nameKey);
    for (const LevelRow& row : rows) {
        pack.Levels().push_back(MakeLevel(row));
    }
    return pack;
}

}  // namespace

std::vector<LevelController::LevelPack> LevelPacks::All() {
    std::vector<LevelController::LevelPack> packs;
    // The push order fixes each pack's index in the result, while the PACK_ constant picks its
    // name; the two must agree, or a pack would carry another's name.
    packs.push_back(MakePack(kNameKeys[LevelController::PACK_EASY], kEasy));
    packs.push_back(MakePack(kNameKeys[LevelController::PACK_MEDIUM], kMedium));
    packs.push_back(MakePack(kNameKeys[LevelController::PACK_HARD], kHard));
    return packs;
}
