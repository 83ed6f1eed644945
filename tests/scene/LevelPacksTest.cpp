/*
 * Compares the compiled-in pack records with the level files in the source tree and checks the
 * packs' order, size and tutorials. Files are read straight from disk through LevelFile and
 * ReadLevelFile, then parsed by the game's own level parser, so no engine or scene is needed. Pack
 * and level indices link the two sides: a record's place in its pack decides the name of the file
 * it is compared with.
 */
#include "scene/LevelPacks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "board/LevelLoader.h"

namespace {

using Level = LevelController::Level;
using GridObjectType = LevelController::GridObjectType;

const std::filesystem::path kLevels = std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data/Levels";

// Indices count from zero: pack 1, level 3 gives level_1_3.xml.
std::filesystem::path LevelFile(int pack, int level) {
    return kLevels / ("level_" + std::to_string(pack) + "_" + std::to_string(level) + ".xml");
}

// Gives nullopt only when the file cannot be opened. Text that the parser refuses raises its
// exception instead, which GoogleTest reports as a failure of the running test.
std::optional<Level> ReadLevelFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LevelLoader::ParseLevel(text.str(), path.filename().string());
}

TEST(LevelPacksTest, ThreePacksInDifficultyOrderOfAtLeastTwelveLevels) {
    const auto packs = LevelPacks::All();
    ASSERT_EQ(packs.size(), 3U);
    EXPECT_EQ(packs.size(), LevelPacks::kCount);
    EXPECT_EQ(packs[LevelController::PACK_EASY].NameKey(), "pack_name_easy");
    EXPECT_EQ(packs[LevelController::PACK_MEDIUM].NameKey(), "pack_name_medium");
    EXPECT_EQ(packs[LevelController::PACK_HARD].NameKey(), "pack_name_hard");
    for (const auto& pack : packs) {
        EXPECT_GE(pack.LevelsCount(), 12) << pack.NameKey();
    }
}

// The game takes the clock, the treasure target and the tutorial from the pack records but
// builds the board from the files, so the two must agree level by level.
TEST(LevelPacksTest, EveryRecordAgreesWithItsLevelFile) {
    const auto packs = LevelPacks::All();
    for (int p = 0; p < static_cast<int>(packs.size()); ++p) {
        const auto& levels = packs[static_cast<std::size_t>(p)].Levels();
        for (int l = 0; l < static_cast<int>(levels.size()); ++l) {
            SCOPED_TRACE(LevelFile(p, l).filename().string());
            const Level& record = levels[static_cast<std::size_t>(l)];
            const std::optional<Level> file = ReadLevelFile(LevelFile(p, l));
            // Fatal because the lines below dereference the optional.
            ASSERT_TRUE(file.has_value()) << "missing file";
            EXPECT_EQ(record.MatrixSize(), file->MatrixSize());
            EXPECT_EQ(record.PlayerStart(), file->PlayerStart());
            EXPECT_EQ(record.Time(), file->Time());
            EXPECT_EQ(record.TutorialTextKey(), file->TutorialTextKey());
            EXPECT_EQ(record.GetObjectsCount(GridObjectType::Treasure),
                      file->GetObjectsCount(GridObjectType::Treasure));
        }
        // The size is the first unused index: a pack of 12 levels uses 0 to 11, so a file numbered
        // 12 would be one that no record covers.
        EXPECT_FALSE(std::filesystem::exists(LevelFile(p, static_cast<int>(levels.size()))))
            << "a level file past the end of pack " << p;
    }
    EXPECT_FALSE(std::filesystem::exists(LevelFile(static_cast<int>(packs.size()), 0)));
}

// The easy pack teaches before it tests: its first levels each name a tutorial, and every key
// is used once.
TEST(LevelPacksTest, TutorialKeysAreDistinctAndOpenTheEasyPack) {
    const auto packs = LevelPacks::All();
    // Kept outside the pack loop, so a key repeated in another pack is caught too.
    std::set<std::string> keys;
    for (const auto& pack : packs) {
        for (const Level& level : pack.Levels()) {
            if (level.TutorialTextKey()) {
                // The insert's second value is false when the key is already in the set, which is
                // how a repeat shows up.
                EXPECT_TRUE(keys.insert(*level.TutorialTextKey()).second)
                    << *level.TutorialTextKey();
            }
        }
    }
    const auto& easy = packs[LevelController::PACK_EASY].Levels();
    // Indexing is unchecked, so the easy pack must hold at least eight levels; the first test asks
    // for twelve.
    for (std::size_t l = 0; l < 8; ++l) {
        EXPECT_TRUE(easy[l].TutorialTextKey().has_value()) << "easy level " << l;
    }
}

}  // namespace
