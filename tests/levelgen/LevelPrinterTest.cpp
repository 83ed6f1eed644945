/*
 * Checks the text drawing of a level: one character per kind of object, the framed map with its
 * top row first, and the full print of heading, map and description. The drawing tests build a
 * Level in memory through Add, so no level file is read. The expected output is spelled out as
 * text, so a change of spacing, axis digits or wording fails here.
 */
#include "levelgen/LevelPrinter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/LevelLoader.h"

namespace {

using Level = LevelController::Level;
using GridObjectType = LevelController::GridObjectType;
using ::testing::EndsWith;
using ::testing::StartsWith;

// Count is passed apart from the cells so that a test can list more cells than the level places.
void Add(Level& level, GridObjectType type, int count, std::vector<CellIndex> cells) {
    LevelController::ObjectCache category;
    category.type = type;
    category.count = count;
    category.SetCachedPositions(std::move(cells));
    level.ObjectsList().push_back(std::move(category));
}

TEST(LevelPrinterTest, EveryKindHasItsOwnCharacter) {
    // Starts with the marks for free, start and shared cells, so a kind that reuses one of them
    // fails the insert just as two kinds with one character do.
    std::set<char> seen{LevelPrinter::kFree, LevelPrinter::kStart, LevelPrinter::kShared};
    for (int value = 0; value < LevelController::kGridObjectTypeCount; ++value) {
        const auto type = static_cast<GridObjectType>(value);
        const char symbol = LevelPrinter::Symbol(type);
        EXPECT_TRUE(seen.insert(symbol).second) << symbol;
        EXPECT_EQ(LevelPrinter::TypeOfSymbol(symbol), type);
    }
    EXPECT_EQ(LevelPrinter::TypeOfSymbol(LevelPrinter::kFree), std::nullopt);
}

TEST(LevelPrinterTest, MapShowsPlacedObjectsSharedCellsAndWhatLiesOffTheBoard) {
    Level level;
    level.SetMatrixSize({12, 3});
    level.SetPlayerStart({0, 0});
    // The third cell is past the count, so level setup never places it.
    Add(level, GridObjectType::Treasure, 2, {{11, 2}, {3, 1}, {5, 0}});
    // (3, 1) already holds a treasure, so the map shows * instead of either symbol. The meat on
    // the start cell (0, 0) gets the same mark.
    Add(level, GridObjectType::Rocks, 1, {{3, 1}});
    // Columns run from 0 to 11, so x = 12 has no place in the frame and is listed below it.
    Add(level, GridObjectType::Wolf_hard, 1, {{12, 0}});
    Add(level, GridObjectType::Meat, 1, {{0, 0}});
    EXPECT_EQ(LevelPrinter::Map(level),
              "  +------------+\n"
              "2 |...........T|\n"
              "1 |...*........|\n"
              "0 |*...........|\n"
              "  +------------+\n"
              "   0         1\n"
              "   012345678901\n"
              "Off the board: Wolf_hard (12, 0)\n");
}

TEST(LevelPrinterTest, PrintNamesTheLevelAndEndsWithTheLoadersDescription) {
    Level level;
    level.SetMatrixSize({3, 2});
    level.SetPlayerStart({1, 1});
    level.SetTime(12.5F);
    level.SetTutorialTextKey("tutorial_cave");
    Add(level, GridObjectType::Treasure, 1, {{2, 0}});
    const std::string text = LevelPrinter::Print(level, "level_0_7.xml");
    EXPECT_THAT(text, StartsWith("level_0_7.xml: 3 x 2 cells, start (1, 1), 12.5 s, 1 treasure, "
                                 "tutorial \"tutorial_cave\"\n"
                                 "  +---+\n"
                                 "1 |.R.|\n"
                                 "0 |..T|\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("T treasure"));
    EXPECT_THAT(text, EndsWith("\n\n" + LevelLoader::DescribeLevel(level)));
}

}  // namespace
