/*
 * Exercises the level records that a pack holds and the random draw that places new objects on a
 * board. The record tests work on plain values, with no scene behind them. The authoring tests put
 * a 3 x 3 grid and a controller into an engine scene, because the static draw takes its board size
 * from there, and they seed the generator first. Refused calls must throw and leave counts and
 * cell lists as they were.
 */
#include "board/LevelController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "board/Grid.h"
#include "common/TextLookup.h"
#include "engine/Engine.h"
#include "engine/Random.h"

namespace {

using GridObjectType = LevelController::GridObjectType;
using Level = LevelController::Level;
using LevelPack = LevelController::LevelPack;
using ObjectCache = LevelController::ObjectCache;
using testing::ElementsAre;

// The count is set apart from the cells, so a test can build a category whose two numbers
// disagree.
ObjectCache Category(GridObjectType type, int count, std::vector<CellIndex> cells = {}) {
    ObjectCache category;
    category.type = type;
    category.count = count;
    category.SetCachedPositions(std::move(cells));
    return category;
}

// Authoring draws need the level controller's board in the scene.
class LevelAuthoringTest : public testing::Test {
  protected:
    // The fixed seed makes the draws repeatable. The grid is handed over by pointer, so a test
    // that changes m_matrixSize later changes the board of the next draw too.
    void SetUp() override {
        engine::Random::Seed(77);
        grid.m_matrixSize = {3, 3};
        controller.SetGrid(&grid);
    }

    // Gives the message of a refused draw, or an empty string when a cell was found. Another
    // exception type passes through and fails the test.
    std::string ErrorOf(const std::vector<CellIndex>& existing, const CellIndex& player) {
        try {
            LevelController::RandomFreePosition(existing, player);
        } catch (const std::out_of_range& error) {
            return error.what();
        }
        return "";
    }

    // Declared before the two references below, which are initialised from its scene in
    // declaration order.
    engine::Engine engine;
    Grid& grid = engine.GetScene().CreateNode("grid").AddComponent<Grid>();
    LevelController& controller =
        engine.GetScene().CreateNode("levels").AddComponent<LevelController>();
};

TEST(GridObjectTypeTest, NamesAreExactAndCaseSensitive) {
    // Listed in the numeric order of the enum, since the value is the index. A new kind needs its
    // name here as well, as operator[] does not check the range.
    const std::vector<std::string> names = {"Treasure",    "Carrot",   "Meat",  "Boots",
                                            "Cave",        "Trees",    "Rocks", "Wolf_easy",
                                            "Wolf_medium", "Wolf_hard"};
    for (int value = 0; value < LevelController::kGridObjectTypeCount; ++value) {
        const auto type = static_cast<GridObjectType>(value);
        EXPECT_EQ(LevelController::GridObjectTypeName(type), names[static_cast<size_t>(value)]);
        EXPECT_EQ(LevelController::GridObjectTypeFromName(names[static_cast<size_t>(value)]), type);
    }
    // The lookup neither trims nor folds case, and it does not take a number for a name.
    for (const char* wrong : {"treasure", "WOLF_EASY", "Wolf_Easy", " Meat", "", "10"}) {
        EXPECT_EQ(LevelController::GridObjectTypeFromName(wrong), std::nullopt) << wrong;
    }
}

TEST(LevelTest, DefaultsAndObjectCount) {
    Level level;
    EXPECT_EQ(level.MatrixSize(), CellIndex(12, 8));
    EXPECT_EQ(level.PlayerStart(), CellIndex(0, 0));
    EXPECT_EQ(level.Time(), 0.0F);
    EXPECT_EQ(level.TutorialTextKey(), std::nullopt);
    EXPECT_TRUE(level.ObjectsList().empty());

    level.AddCategory();
    const ObjectCache& added = level.ObjectsList().at(0);
    EXPECT_EQ(added.type, GridObjectType::Treasure);
    EXPECT_EQ(added.count, 0);
    EXPECT_TRUE(added.CachedPositions().empty());

    // Counts are summed per type; the cells play no part.
    level.SetObjectsList({Category(GridObjectType::Treasure, 2, {{1, 1}}),
                          Category(GridObjectType::Carrot, 4, {{2, 2}, {3, 3}}),
                          Category(GridObjectType::Treasure, 3, {})});
    // 2 + 3 from the first and third categories, although they list a single cell between them.
    EXPECT_EQ(level.GetObjectsCount(GridObjectType::Treasure), 5);
    EXPECT_EQ(level.GetObjectsCount(GridObjectType::Carrot), 4);
    EXPECT_EQ(level.GetObjectsCount(GridObjectType::Wolf_hard), 0);
}

TEST(LevelTest, CategoriesAreValuesCopiedWithTheirCells) {
    const ObjectCache original = Category(GridObjectType::Cave, 2, {{1, 2}, {3, 4}});
    ObjectCache copy = original;
    copy.CachedPositions().push_back({5, 6});
    copy.count = 9;
    EXPECT_EQ(original.count, 2);
    EXPECT_THAT(original.CachedPositions(), ElementsAre(CellIndex(1, 2), CellIndex(3, 4)));
    EXPECT_EQ(copy.type, GridObjectType::Cave);
}

TEST(LevelTest, RemoveObjectTakesOneCellAndRefusesUnknownIds) {
    Level level;
    level.SetObjectsList({Category(GridObjectType::Meat, 3, {{0, 0}, {1, 1}, {2, 2}})});
    // Removing takes the cell out and lowers the count in one step, here from 3 to 2, and the
    // remaining cells keep their order.
    level.RemoveObject(0, 1);
    EXPECT_EQ(level.ObjectsList()[0].count, 2);
    EXPECT_THAT(level.ObjectsList()[0].CachedPositions(),
                ElementsAre(CellIndex(0, 0), CellIndex(2, 2)));
    // One category with two cells is left, so group 1 and object 2 are each one past the end.
    // Negative numbers are refused as well.
    for (const auto& [group, object] :
         std::vector<std::pair<int, int>>{{1, 0}, {-1, 0}, {0, 2}, {0, -1}}) {
        EXPECT_THROW(level.RemoveObject(group, object), std::out_of_range)
            << group << "/" << object;
    }
    EXPECT_EQ(level.ObjectsList()[0].count, 2);
    EXPECT_EQ(level.ObjectsList()[0].CachedPositions().size(), 2U);
}

TEST(LevelPackTest, EditingAndName) {
    LevelPack pack;
    EXPECT_EQ(pack.NameKey(), "pack_name_easy");
    EXPECT_EQ(pack.LevelsCount(), 0);
    pack.AddLevel();
    pack.AddLevel();
    // The time marks the second level, so the check after RemoveLevel(0) can tell which of the two
    // survived.
    pack.Levels()[1].SetTime(30.0F);
    pack.RemoveLevel(0);
    ASSERT_EQ(pack.LevelsCount(), 1);
    EXPECT_EQ(pack.Levels()[0].Time(), 30.0F);
    EXPECT_EQ(pack.Levels()[0].MatrixSize(), CellIndex(12, 8));
    EXPECT_THROW(pack.RemoveLevel(1), std::out_of_range);

    EXPECT_EQ(pack.Name(), "pack_name_easy");
    // The lookup is static and outlives the pack, so it is reset below before it can affect other
    // tests. With no lookup set, Name() gives the key itself.
    TextLookup::Set([](std::string_view key) { return "<" + std::string(key) + ">"; });
    pack.SetNameKey("pack_name_hard");
    EXPECT_EQ(pack.Name(), "<pack_name_hard>");
    TextLookup::Reset();
    EXPECT_EQ(pack.Name(), "pack_name_hard");
}

TEST_F(LevelAuthoringTest, RandomFreePositionAvoidsExistingCellsAndThePlayerStart) {
    const std::vector<CellIndex> existing = {{0, 0}, {1, 1}, {2, 2}, {0, 2}};
    std::set<std::pair<int, int>> seen;
    for (int draw = 0; draw < 300; ++draw) {
        const CellIndex cell = LevelController::RandomFreePosition(existing, {1, 0});
        seen.emplace(cell.x, cell.y);
    }
    // Nine cells less four existing ones and the player's leave these four. Comparing the whole
    // set shows both that no taken cell was drawn and that each free one can be.
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 0}, {2, 1}}));
}

TEST_F(LevelAuthoringTest, RandomFreePositionStopsWhenNoCellIsLeft) {
    const std::string full = "Existing list is bigger than the matrix!";
    const std::vector<CellIndex> eight = {{0, 0}, {0, 1}, {0, 2}, {1, 0},
                                          {1, 1}, {1, 2}, {2, 0}, {2, 1}};
    // One cell left, and it is the player's: the draw would never end.
    EXPECT_EQ(ErrorOf(eight, {2, 2}), full);
    // The player stands on a cell already in the list, so one cell is still free and the draw has
    // a single answer.
    EXPECT_EQ(LevelController::RandomFreePosition(eight, {0, 0}), CellIndex(2, 2));
    std::vector<CellIndex> nine = eight;
    nine.push_back({7, 7});  // off the board, still an entry
    // Nine entries reach the board's nine cells, and that alone refuses the draw, even though (2,
    // 2) is not in the list.
    EXPECT_EQ(ErrorOf(nine, {5, 5}), full);
    // A repeated entry takes no second cell, so the one real gap is still found.
    grid.m_matrixSize = {2, 2};
    // Three entries are fewer than four cells, so the draw goes ahead. They cover two cells and
    // the player a third.
    EXPECT_EQ(LevelController::RandomFreePosition({{0, 0}, {0, 0}, {1, 0}}, {0, 1}),
              CellIndex(1, 1));
    grid.m_matrixSize = {0, 4};
    EXPECT_EQ(ErrorOf({}, {9, 9}), full);
}

TEST_F(LevelAuthoringTest, AddObjectDrawsACellOutsideEveryCategory) {
    Level level;
    level.SetPlayerStart({1, 1});
    level.SetObjectsList({Category(GridObjectType::Trees, 3, {{0, 0}, {0, 1}, {0, 2}}),
                          Category(GridObjectType::Rocks, 2, {{1, 0}, {1, 2}})});
    // The second draw must also avoid the cell that the first one has just added.
    level.AddObject(1);
    level.AddObject(1);
    const ObjectCache& rocks = level.ObjectsList()[1];
    EXPECT_EQ(rocks.count, 4);
    ASSERT_EQ(rocks.CachedPositions().size(), 4U);
    // New cells go to the end of the list, so the two original ones are skipped.
    const std::vector<CellIndex> added(rocks.CachedPositions().begin() + 2,
                                       rocks.CachedPositions().end());
    for (const CellIndex& cell : added) {
        EXPECT_EQ(cell.x, 2) << cell;  // the only column with room
    }
    EXPECT_NE(added[0], added[1]);

    level.AddObject(0);  // takes the last free cell
    EXPECT_THROW(level.AddObject(0), std::out_of_range);
    EXPECT_THROW(level.AddObject(2), std::out_of_range);
    // Three at the start plus the one that succeeded: the refused calls raised neither the count
    // nor the cell list.
    EXPECT_EQ(level.ObjectsList()[0].count, 4);
    EXPECT_EQ(level.ObjectsList()[0].CachedPositions().size(), 4U);
}

}  // namespace
