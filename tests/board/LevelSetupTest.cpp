/*
 * Exercises level setup end to end on a live scene. A test describes a level either as XML text,
 * written where the resource loader will look for it, or as an in-memory record, and hands it to
 * SetLevel. It then reads the outcome back from the grid, the holder's children, the static object
 * registry and the log. Several tests pin what survives a failed setup, so the order in which
 * SetLevel clears, builds and records the current level matters here. The fixture swaps the global
 * resource root while a test runs and puts it back afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/PlayerController.h"
#include "board/Grid.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "board/LevelController.h"
#include "board/LevelLoader.h"
#include "board/TilemapController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/TempFolder.h"
#include "services/GameStats.h"
#include "support/Recorder.h"

namespace {

using GridObjectType = LevelController::GridObjectType;
using engine::Vector3;
using testing::ElementsAre;
using testing::ElementsAreArray;

// The count is stated apart from the cells, so a test can write a file whose two halves disagree,
// such as three objects with two cells.
struct CategoryXml {
    const char* type;
    int count;
    std::vector<CellIndex> cells;
};

// Wraps one cell in the named element, x before y. The same shape serves the board size, the
// player start and each cached position.
std::string CellXml(const char* element, const CellIndex& cell) {
    return std::string("<") + element + "><x>" + std::to_string(cell.x) + "</x><y>" +
           std::to_string(cell.y) + "</y></" + element + ">";
}

// The clock is fixed at 30 seconds in every file written this way; the pack row comparison further
// down relies on that number.
std::string LevelXml(const CellIndex& size, const CellIndex& start,
                     const std::vector<CategoryXml>& categories) {
    // The string starts out with the header and the fixed fields, then gains one cache block per
    // category in the order given. Nothing is merged or checked, so a category listed twice
    // appears twice.
    std::string xml = "<?xml version=\"1.0\"?>\n<Level>" + CellXml("MatrixSize", size) +
                      CellXml("PlayerStart", start) + "<Time>30</Time><ObjectsList>";
    for (const CategoryXml& category : categories) {
        xml += std::string("<ObjectCache><type>") + category.type + "</type><count>" +
               std::to_string(category.count) + "</count><CachedPositions>";
        for (const CellIndex& cell : category.cells) {
            xml += CellXml("Vector2Int", cell);
        }
        xml += "</CachedPositions></ObjectCache>";
    }
    return xml + "</ObjectsList></Level>";
}

// A board scene as the game builds it: grid, floor and walls, the rabbit, a holder for the
// level's objects and one template per kind (a node named and tagged after the kind, with a
// GridObject), over level files in a temporary resource folder.
class LevelSetupTest : public testing::Test {
  protected:
    // By the time this body runs, the member initialisers have built every node and component;
    // what is left is the wiring a scene would normally hold. The old resource root has to be read
    // before it is replaced, or the destructor would have nothing to restore.
    LevelSetupTest() {
        m_previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(m_folder.Path());

        registry.m_grid = &grid;
        loader.debugEnabled = false;
        // The tag is what identifies the rabbit in the registry listings below, where it comes
        // ahead of the level's objects.
        rabbit.SetTag("Player");
        rabbit.AddComponent<GridObject>();

        tilemap.m_grid = &grid;
        tilemap.m_tileRenderer = &scene.CreateNode("floor").AddComponent<engine::SpriteRenderer>();

        levels.SetGrid(&grid);
        levels.SetTilemap(&tilemap);
        levels.m_player = &rabbit.AddComponent<PlayerController>();
        levels.m_objectsHolder = &holder;
        // Templates are appended in enum order, so a template's position equals its kind's value.
        // The failure test depends on this when it cuts the list short.
        for (int value = 0; value < LevelController::kGridObjectTypeCount; ++value) {
            const std::string name =
                LevelController::GridObjectTypeName(static_cast<GridObjectType>(value));
            // The name is captured by value because the callback is stored and outlives this loop
            // iteration.
            levels.m_gridObjectTemplates.emplace_back(name, [name](engine::Node& root) {
                root.SetTag(name);
                root.AddComponent<GridObject>();
            });
        }
    }
    // Without this, later tests in the same process would resolve resources against this fixture's
    // folder. The body runs before the members are destroyed, so the folder object still exists at
    // this point.
    ~LevelSetupTest() override { engine::Resources::SetRoot(m_previousRoot); }

    // Pack 1, level 2 becomes level_1_2.xml under Levels. Writing the same pair again replaces the
    // earlier file.
    void WriteLevel(int pack, int level, const std::string& xml) {
        const std::filesystem::path path =
            m_folder / "Levels" /
            ("level_" + std::to_string(pack) + "_" + std::to_string(level) + ".xml");
        // An output stream does not create missing directories, so the first write would fail
        // without this.
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // text is complete on disk before a test calls SetLevel.
        std::ofstream(path, std::ios::binary) << xml;
    }

    std::vector<std::string> HolderNames() const {
        std::vector<std::string> names;
        for (std::size_t k = 0; k < holder.ChildCount(); ++k) {
            names.push_back(holder.Child(k)->Name());
        }
        return names;
    }
    // Needs k below the child count and a child that carries a GridObject, since both pointers are
    // dereferenced unchecked. Copies of the fixture's templates meet the second condition.
    GridObject& HolderObject(std::size_t k) const {
        return *holder.Child(k)->GetComponent<GridObject>();
    }
    // Keeps registration order, which the ElementsAre checks compare as well as the tags
    // themselves.
    static std::vector<std::string> RegisteredTags() {
        std::vector<std::string> tags;
        for (const auto& object : GridObjectsController::Objects()) {
            tags.push_back(object->GetNode().Tag());
        }
        return tags;
    }

    // Runs one frame whose Update calls action.
    void InFrame(std::function<void()> action) {
        // The action has to run inside Tick, because destruction requested during a frame is
        // deferred while a call from the test body takes effect at once.
        auto& driver =
            scene.CreateNode("driver").AddComponent<testing_support::Recorder>(m_journal, "driver");
        driver.onUpdate = std::move(action);
        engine.Tick(1.0F / 60.0F);
        // Removing the driver keeps a later Tick from calling the action again, when the locals it
        // captured by reference may be gone.
        scene.Destroy(driver.GetNode());
    }

    // Declaration order matters from here down: each reference is initialised from members above
    // it, so engine precedes scene and scene precedes the nodes. Destruction runs in reverse, so
    // the journal and the folder outlive the engine and its components.
    engine_test::TempFolder m_folder;
    std::filesystem::path m_previousRoot;
    testing_support::Journal m_journal;
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    Grid& grid = scene.CreateNode("grid").AddComponent<Grid>();
    GridObjectsController& registry =
        scene.CreateNode("registry").AddComponent<GridObjectsController>();
    LevelLoader& loader = scene.CreateNode("loader").AddComponent<LevelLoader>();
    engine::Node& rabbit = scene.CreateNode("rabbit");
    engine::Node& tilemapNode = scene.CreateNode("tilemap");
    TilemapController& tilemap = tilemapNode.AddComponent<TilemapController>();
    engine::Node& holder = scene.CreateNode("objects");
    LevelController& levels = scene.CreateNode("levels").AddComponent<LevelController>();
};

TEST_F(LevelSetupTest, BuildsTheBoardFromTheLevelFile) {
    WriteLevel(1, 2,
               LevelXml({7, 5}, {3, 2},
                        {{"Carrot", 3, {{0, 0}, {1, 0}, {2, 0}}},
                         {"Carrot", 2, {{0, 4}, {6, 4}}},
                         {"Trees", 1, {{5, 1}}}}));
    // Hidden: level setup lays out floor and walls explicitly, not only through OnResize.
    tilemapNode.SetActive(false);

    // The third argument chooses the source: true reads the level file, false takes the pack
    // record.
    levels.SetLevel(1, 2, true);

    EXPECT_EQ(grid.MatrixSize(), CellIndex(7, 5));
    EXPECT_EQ(tilemap.m_tileRenderer->size, engine::Vector2(7, 5));
    EXPECT_EQ(rabbit.GetComponent<GridObject>()->Index(), CellIndex(3, 2));
    // Cells are one unit wide and the grid starts at the origin, so the centre of cell (3, 2) is
    // (3.5, 2.5).
    EXPECT_EQ(rabbit.Position(), Vector3(3.5F, 2.5F, 0));

    // The two Carrot entries stay separate and are placed in file order, 3 + 2 objects, with Trees
    // last.
    ASSERT_THAT(HolderNames(),
                ElementsAre("Carrot", "Carrot", "Carrot", "Carrot", "Carrot", "Trees"));
    const std::vector<CellIndex> cells = {{0, 0}, {1, 0}, {2, 0}, {0, 4}, {6, 4}, {5, 1}};
    for (std::size_t k = 0; k < cells.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(HolderObject(k).Grid(), &grid);
        EXPECT_EQ(HolderObject(k).Index(), cells[k]);
        const engine::Vector2 centre = grid.GetPosition(cells[k]);
        EXPECT_EQ(holder.Child(k)->Position(), Vector3(centre.x, centre.y, 0));
    }
    EXPECT_THAT(RegisteredTags(),
                ElementsAre("Player", "Carrot", "Carrot", "Carrot", "Carrot", "Carrot", "Trees"));
    EXPECT_EQ(levels.CurrentLevelIndex(), CellIndex(1, 2));
    EXPECT_TRUE(levels.IsCurrentLevel(1, 2));
    // Pack and level swapped must not match, which would slip through if the two were compared
    // without regard to order.
    EXPECT_FALSE(levels.IsCurrentLevel(2, 1));
}

// A pack record is set up as it stands; a file with fewer cells than its count never gets
// this far, since the loader refuses it.
TEST_F(LevelSetupTest, CountsAndCellListsOfDifferentLengths) {
    // The errors field is the number of objects left without a cell: 3 objects with 2 cells give
    // 1, and 2 objects with none give 2. Surplus cells are ignored without an error.
    struct Case {
        const char* name;
        int count;
        std::vector<CellIndex> cells;
        std::vector<CellIndex> placed;
        int errors;
    };
    const std::vector<Case> cases = {
        {"more cells than objects", 1, {{4, 4}, {5, 5}, {6, 6}}, {{4, 4}}, 0},
        {"fewer cells than objects", 3, {{4, 4}, {5, 5}}, {{4, 4}, {5, 5}}, 1},
        {"no cells", 2, {}, {}, 2},
        {"no objects", 0, {{4, 4}}, {}, 0},
    };
    levels.AddPack();
    levels.AddLevel(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The category under test is number 1, after one well-formed one.
        LevelController::Level& record = levels.Packs()[0].Levels()[0];
        record.SetMatrixSize({8, 8});
        LevelController::ObjectCache rocks;
        rocks.type = GridObjectType::Rocks;
        rocks.count = 1;
        rocks.SetCachedPositions({{1, 1}});
        LevelController::ObjectCache meat;
        meat.type = GridObjectType::Meat;
        meat.count = c.count;
        meat.SetCachedPositions(c.cells);
        record.SetObjectsList({rocks, meat});
        engine::Log::Capture log;
        // Passing false bypasses the file loader, which is how a mismatched record can reach the
        // placement step at all.
        levels.SetLevel(0, 0, false);

        // One rock plus the full count: a copy is created even when no cell is left for it. The
        // previous case's objects must already be gone for this total to hold.
        ASSERT_EQ(holder.ChildCount(), static_cast<std::size_t>(1 + std::max(c.count, 0)));
        EXPECT_EQ(HolderObject(0).Index(), CellIndex(1, 1));
        for (std::size_t k = 0; k < c.placed.size(); ++k) {
            EXPECT_EQ(HolderObject(1 + k).Grid(), &grid);
            EXPECT_EQ(HolderObject(1 + k).Index(), c.placed[k]);
        }
        // The copies without a cell stay as created: no grid, at the holder's origin.
        for (std::size_t k = 1 + c.placed.size(); k < holder.ChildCount(); ++k) {
            EXPECT_EQ(HolderObject(k).Grid(), nullptr);
            EXPECT_EQ(holder.Child(k)->Position(), Vector3(0, 0, 0));
        }
        // The separator occurs once in each missing-cell message, so counting it counts the
        // messages.
        EXPECT_EQ(log.Count(" / "), c.errors);
        // Both numbers in the message start from zero: category 1 is Meat, the second in the list,
        // and cell 2 is the third one wanted, where only cells 0 and 1 exist.
        if (c.count == 3) {
            EXPECT_TRUE(
                log.Contains(engine::LogLevel::Error, "1 / Meat (GridObject) / No cell 2 (of 2)"));
        }
    }
}

// The loader refuses a file whose objects could not all stand on the board, as it refuses a
// damaged one: the old board is cleared and the current level stays.
TEST_F(LevelSetupTest, AFileWithObjectsOffTheBoardOrWithoutTheirCellsIsRefused) {
    // A valid level goes first, so there are objects to clear and a known current level to keep.
    WriteLevel(0, 0, LevelXml({8, 8}, {0, 0}, {{"Rocks", 1, {{1, 1}}}}));
    levels.SetLevel(0, 0, true);
    // The first file asks for 3 objects and lists 2 cells. The second puts an object in column 8
    // of an 8-wide board, whose columns run from 0 to 7.
    const std::vector<std::string> files = {
        LevelXml({8, 8}, {0, 0}, {{"Rocks", 1, {{1, 1}}}, {"Meat", 3, {{4, 4}, {5, 5}}}}),
        LevelXml({8, 8}, {0, 0}, {{"Treasure", 1, {{8, 2}}}}),
    };
    for (const std::string& xml : files) {
        WriteLevel(0, 1, xml);
        EXPECT_THROW(levels.SetLevel(0, 1, true), LevelLoader::LoadError);
        EXPECT_EQ(holder.ChildCount(), 0U);
        EXPECT_EQ(levels.CurrentLevelIndex(), CellIndex(0, 0));
    }
}

TEST_F(LevelSetupTest, SettingUpTwiceInOneFrameLeavesOneSetOfObjects) {
    WriteLevel(
        0, 1,
        LevelXml({6, 6}, {0, 0}, {{"Wolf_easy", 2, {{1, 1}, {2, 2}}}, {"Treasure", 1, {{3, 3}}}}));
    levels.SetLevel(0, 1, true);
    ASSERT_EQ(holder.ChildCount(), 3U);

    std::vector<std::string> registeredDuringTheFrame;
    std::size_t childrenDuringTheFrame = 0;
    // Each call adds three objects while the earlier ones still await destruction, so the holder
    // reaches 3 + 3 + 3 = 9, yet the registry lists only the newest three and the player.
    InFrame([&] {
        levels.SetLevel(0, 1, true);
        levels.SetLevel(0, 1, true);
        childrenDuringTheFrame = holder.ChildCount();
        registeredDuringTheFrame = RegisteredTags();
    });

    // Destruction waits for the end of the frame, but the old objects are out of play at once.
    EXPECT_EQ(childrenDuringTheFrame, 9U);
    EXPECT_THAT(registeredDuringTheFrame,
                ElementsAre("Player", "Wolf_easy", "Wolf_easy", "Treasure"));
    EXPECT_THAT(HolderNames(), ElementsAre("Wolf_easy", "Wolf_easy", "Treasure"));
    for (std::size_t k = 0; k < holder.ChildCount(); ++k) {
        EXPECT_TRUE(holder.Child(k)->ActiveInHierarchy());
    }
    EXPECT_EQ(GridObjectsController::Objects().size(), 4U);
}

// Placement does not depend on the holder being active, but registration does: the object already
// stands at its cell centre, and joins the registry only once the holder is switched on.
TEST_F(LevelSetupTest, AHiddenBoardRegistersItsObjectsWhenShown) {
    WriteLevel(0, 0, LevelXml({4, 4}, {0, 0}, {{"Boots", 1, {{2, 3}}}}));
    holder.SetActive(false);
    levels.SetLevel(0, 0, true);
    EXPECT_EQ(holder.Child(0)->Position(), Vector3(2.5F, 3.5F, 0));
    EXPECT_THAT(RegisteredTags(), ElementsAre("Player"));
    holder.SetActive(true);
    EXPECT_THAT(RegisteredTags(), ElementsAre("Player", "Boots"));
}

TEST_F(LevelSetupTest, FailuresKeepTheCurrentLevel) {
    WriteLevel(2, 3, LevelXml({5, 5}, {1, 1}, {{"Cave", 2, {{0, 0}, {4, 4}}}}));
    levels.SetLevel(2, 3, true);

    // A missing file: the old objects are already gone, nothing else changes.
    EXPECT_THROW(levels.SetLevel(2, 7, true), LevelLoader::LoadError);
    EXPECT_EQ(holder.ChildCount(), 0U);
    EXPECT_EQ(grid.MatrixSize(), CellIndex(5, 5));
    EXPECT_EQ(levels.CurrentLevelIndex(), CellIndex(2, 3));

    // A kind without a template stops the setup at that object.
    WriteLevel(
        0, 1,
        LevelXml({6, 6}, {0, 0},
                 {{"Rocks", 1, {{1, 1}}}, {"Wolf_hard", 1, {{2, 2}}}, {"Trees", 1, {{3, 3}}}}));
    // Keeps the templates for kinds 0 to 8. Rocks is still among them and Wolf_hard is not, so
    // setup places the rock, throws at the wolf and never reaches the tree.
    levels.m_gridObjectTemplates.resize(9);
    EXPECT_THROW(levels.SetLevel(0, 1, true), std::out_of_range);
    EXPECT_THAT(HolderNames(), ElementsAre("Rocks"));
    // The index moves only once setup has succeeded, so a board left half built still reports the
    // earlier level.
    EXPECT_EQ(levels.CurrentLevelIndex(), CellIndex(2, 3));

    // Without a grid or a holder nothing is touched, not even the old objects.
    levels.SetGrid(nullptr);
    EXPECT_THROW(levels.SetLevel(0, 0, true), std::runtime_error);
    // The grid is put back first, so that the next throw can only come from the missing holder.
    levels.SetGrid(&grid);
    levels.m_objectsHolder = nullptr;
    EXPECT_THROW(levels.SetLevel(0, 0, true), std::runtime_error);
    EXPECT_THAT(HolderNames(), ElementsAre("Rocks"));
}

// A level of no pack (the daily level) is set up from its record; one the loader would refuse
// changes nothing, not even the objects on the board.
TEST_F(LevelSetupTest, ARecordOfNoPackIsSetUpAndABadOneRefusedBeforeAnythingChanges) {
    LevelController::Level level;
    level.SetMatrixSize({6, 4});
    level.SetPlayerStart({0, 1});
    level.SetTime(12.0F);
    LevelController::ObjectCache rocks;
    rocks.type = GridObjectType::Rocks;
    rocks.count = 2;
    rocks.SetCachedPositions({{2, 2}, {5, 3}});
    level.ObjectsList().push_back(rocks);
    levels.SetLevel(level);
    EXPECT_EQ(grid.MatrixSize(), CellIndex(6, 4));
    EXPECT_THAT(HolderNames(), ElementsAre("Rocks", "Rocks"));
    EXPECT_EQ(levels.CurrentLevelIndex(), LevelController::kNoPack);
    EXPECT_EQ(levels.CurrentLevel().Time(), 12.0F);

    // A separate copy, so the bad cell below does not alter the record that was set up. Cell (9,
    // 9) lies outside the 6 by 4 board.
    LevelController::Level offBoard = level;
    offBoard.ObjectsList()[0].CachedPositions()[1] = {9, 9};
    EXPECT_THROW(levels.SetLevel(offBoard), LevelLoader::LoadError);
    EXPECT_THAT(HolderNames(), ElementsAre("Rocks", "Rocks"));
    // The refused record was not stored either: the current level still has the original second
    // cell.
    EXPECT_EQ(levels.CurrentLevel().ObjectsList()[0].CachedPositions()[1], CellIndex(5, 3));
}

TEST_F(LevelSetupTest, TheCurrentLevelIsTheOneSetUpAndAFileOutranksItsPackRow) {
    // Pack 0 stays empty and pack 1 gets levels 0 and 1. Index 2 is therefore past the end, both
    // for the pack in AddLevel here and for the level in the last check of this test.
    levels.AddPack();
    levels.AddPack();
    levels.AddLevel(1);
    levels.AddLevel(1);
    EXPECT_THROW(levels.AddLevel(2), std::out_of_range);
    LevelController::Level& record = levels.Packs()[1].Levels()[1];
    record.SetMatrixSize({3, 2});
    record.SetPlayerStart({2, 1});
    record.AddCategory();
    record.ObjectsList()[0].type = GridObjectType::Carrot;
    record.ObjectsList()[0].count = 1;
    record.ObjectsList()[0].SetCachedPositions({{0, 1}});
    EXPECT_EQ(levels.PacksCount(), 2);
    // Before any setup: the record of level (0, 0), which pack 0 does not hold.
    EXPECT_THROW(levels.CurrentLevel(), std::out_of_range);

    // Without loading, the board comes from the pack record.
    levels.SetLevel(1, 1, false);
    EXPECT_EQ(grid.MatrixSize(), CellIndex(3, 2));
    EXPECT_THAT(HolderNames(), ElementsAre("Carrot"));
    EXPECT_EQ(levels.CurrentPlayerStart(), CellIndex(2, 1));
    EXPECT_EQ(levels.CurrentLevel().GetObjectsCount(GridObjectType::Carrot), 1);

    // A file edited against its row (treasures, clock, start) is played as the file says, and
    // the difference is reported in one line.
    LevelController::Level& row = levels.Packs()[1].Levels()[0];
    // The size matches the file on purpose, so it must be absent from the reported differences.
    // The start is left at its default of (0, 0), against (4, 4) in the file.
    row.SetMatrixSize({9, 9});
    row.SetTime(25.0F);
    row.AddCategory();
    // Only the count is set. The expected message reports these as treasures, so it also relies on
    // Treasure being the kind a new category starts with.
    row.ObjectsList()[0].count = 3;
    WriteLevel(1, 0, LevelXml({9, 9}, {4, 4}, {{"Treasure", 1, {{0, 0}}}}));
    engine::Log::Capture log;
    levels.SetLevel(1, 0, true);
    EXPECT_EQ(grid.MatrixSize(), CellIndex(9, 9));
    EXPECT_EQ(levels.CurrentLevel().GetObjectsCount(GridObjectType::Treasure), 1);
    EXPECT_EQ(levels.CurrentLevel().Time(), 30.0F);
    EXPECT_EQ(levels.CurrentPlayerStart(), CellIndex(4, 4));
    // Three fields differ, yet they share a single message.
    EXPECT_EQ(log.Count("disagrees"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Level file Levels/level_1_0 disagrees with its pack row, the file "
                             "is played: start (4, 4) in the file, (0, 0) in the pack row; time "
                             "30 s in the file, 25 s in the pack row; treasures 1 in the file, 3 "
                             "in the pack row"));

    // A row that agrees, or a level the packs do not hold, says nothing.
    row.SetPlayerStart({4, 4});
    // The row is a reference into the pack data, so these edits bring the stored row into line
    // with the file: start, clock and treasure count.
    row.SetTime(30.0F);
    row.ObjectsList()[0].count = 1;
    WriteLevel(3, 0, LevelXml({2, 2}, {0, 0}, {}));
    // A fresh capture, so the warning from the earlier setup is not counted again.
    engine::Log::Capture quiet;
    levels.SetLevel(1, 0, true);
    levels.SetLevel(3, 0, true);
    EXPECT_EQ(quiet.Count("disagrees"), 0);
    EXPECT_EQ(levels.CurrentLevel().MatrixSize(), CellIndex(2, 2));
    EXPECT_THROW(levels.SetLevel(1, 2, false), std::out_of_range);
}

TEST_F(LevelSetupTest, LevelsUnlockWithSavedProgress) {
    // Expects no saved progress, so it has to run before the unlock below: in each pack the first
    // level is open and the second locked.
    for (int pack = LevelController::PACK_EASY; pack <= LevelController::PACK_HARD; ++pack) {
        EXPECT_FALSE(LevelController::IsLevelLocked(pack, 0)) << pack;
        EXPECT_TRUE(LevelController::IsLevelLocked(pack, 1)) << pack;
    }
    // The stored number is the last open level, inclusive: with 4, levels 0 to 4 are open and 5
    // and 6 are locked.
    GameStats::SetLastLevelUnlocked(LevelController::PACK_MEDIUM, 4);
    std::vector<bool> locked;
    for (int level = 0; level <= 6; ++level) {
        locked.push_back(LevelController::IsLevelLocked(LevelController::PACK_MEDIUM, level));
    }
    EXPECT_THAT(locked, ElementsAreArray({false, false, false, false, false, true, true}));
    // Progress is kept per pack, so unlocking in the medium pack leaves its neighbours as they
    // were.
    EXPECT_TRUE(LevelController::IsLevelLocked(LevelController::PACK_EASY, 1));
    EXPECT_TRUE(LevelController::IsLevelLocked(LevelController::PACK_HARD, 1));
}

}  // namespace
