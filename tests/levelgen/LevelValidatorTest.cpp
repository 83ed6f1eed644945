/*
 * Checks the rules a level must pass: board size, cells on the board and not shared, counts that
 * match the cells, treasures that can be reached, caves that lead somewhere, wolves far enough
 * from the start and a clock that covers the route. Most tests start from the sound level of Open
 * or a drawn map, change it and compare the report's problem texts. Others read the route and
 * needed seconds. The file tests write small XML files to a temporary folder and go through
 * CheckFile, which also brings in the loader's errors and the pack row comparison.
 */
#include "levelgen/LevelValidator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/TempFolder.h"
#include "levelgen/LevelMapReader.h"

namespace {

using Level = LevelController::Level;
using GridObjectType = LevelController::GridObjectType;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The map text has its top row first, while cell rows count from 0 at the bottom.
Level FromMap(const std::string& map) {
    return LevelMapReader::Read(map, "test");
}

void Add(Level& level, GridObjectType type, std::vector<CellIndex> cells, int count = -1) {
    LevelController::ObjectCache category;
    category.type = type;
    // A negative count means as many as there are cells. The cases on mismatched counts pass their
    // own number instead.
    category.count = count < 0 ? static_cast<int>(cells.size()) : count;
    category.SetCachedPositions(std::move(cells));
    level.ObjectsList().push_back(std::move(category));
}

// A 12 x 8 board with the rabbit at (0, 0), a treasure at (5, 0) and a generous clock.
Level Open() {
    // Size and start are left at the defaults of Level. The expected texts that say 12 x 8, and
    // the distances measured from (0, 0), depend on them.
    Level level;
    level.SetTime(60.0F);
    Add(level, GridObjectType::Treasure, {{5, 0}});
    return level;
}

TEST(LevelValidatorTest, EveryShippedLevelPasses) {
    const auto files =
        LevelValidator::ShippedLevels(std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data");
    // The lower bound keeps the loop from passing on an empty or half-read folder.
    ASSERT_GE(files.size(), 36U);
    for (const auto& file : files) {
        const LevelValidator::Report report = LevelValidator::CheckFile(file, file.string());
        EXPECT_THAT(report.problems, IsEmpty());
        ASSERT_TRUE(report.neededSeconds.has_value()) << file;
    }
}

TEST(LevelValidatorTest, ShippedLevelsAreListedByPackThenLevelNumber) {
    // Level numbers are compared as numbers: sorted as text, level_0_10 would come before
    // level_0_2. Names that do not fit the pattern, such as level_0_x.xml, are left out, and a
    // missing folder gives an empty list instead of an error.
    engine_test::TempFolder root;
    std::filesystem::create_directories(root / "Levels");
    for (const char* name :
         {"level_1_0.xml", "level_0_10.xml", "level_0_2.xml", "notes.txt", "level_0_x.xml"}) {
        std::ofstream(root / "Levels" / name) << "<Level/>";
    }
    std::vector<std::string> names;
    for (const auto& path : LevelValidator::ShippedLevels(root.Path())) {
        names.push_back(path.filename().string());
    }
    EXPECT_THAT(names, ElementsAre("level_0_2.xml", "level_0_10.xml", "level_1_0.xml"));
    EXPECT_THAT(LevelValidator::ShippedLevels(root / "missing"), IsEmpty());
}

TEST(LevelValidatorTest, EachFaultGivesItsProblem) {
    // Each change is made to a fresh Open level and must break one rule only, because the whole
    // problem list is compared with the single text.
    struct Case {
        const char* name;
        std::function<void(Level&)> change;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"cell past the right edge",
         [](Level& l) {
             // Columns run from 0 to 11, so 12 is the first one off the board.
             Add(l, GridObjectType::Rocks, {{12, 3}});
         },
         "Rocks at (12, 3) is off the 12 x 8 board"},
        {"cell below the board",
         [](Level& l) {
             Add(l, GridObjectType::Carrot, {{2, -1}});
         },
         "Carrot at (2, -1) is off the 12 x 8 board"},
        {"start off the board",
         [](Level& l) {
             l.SetPlayerStart({0, 8});
         },
         "the rabbit's start (0, 8) is off the 12 x 8 board"},
        {"two objects on one cell",
         [](Level& l) {
             Add(l, GridObjectType::Carrot, {{3, 4}});
             Add(l, GridObjectType::Rocks, {{3, 4}});
         },
         "Carrot and Rocks share cell (3, 4)"},
        {"object on the start",
         [](Level& l) {
             Add(l, GridObjectType::Meat, {{0, 0}});
         },
         "Meat at (0, 0) stands on the rabbit's start"},
        {"treasure walled in by trees and rocks",
         [](Level& l) {
             // Closes a pocket of four cells in the top right corner: (10, 6), (11, 6), (10, 7)
             // and (11, 7). (9, 5) touches it only at a corner, so the expected problem also
             // relies on there being no diagonal steps.
             Add(l, GridObjectType::Treasure, {{10, 6}});
             Add(l, GridObjectType::Trees, {{9, 6}, {10, 5}, {11, 5}});
             Add(l, GridObjectType::Rocks, {{9, 7}});
         },
         "Treasure at (10, 6) cannot be reached from the rabbit's start"},
        {"too little time", [](Level& l) { l.SetTime(3.0F); },
         "the time limit of 3.0 s is below the 3.6 s the route needs (1.2 s of gliding)"},
        {"count above the cells",
         [](Level& l) {
             // Open has already added the treasure as category 0, so the category added here is
             // number 1 in the text.
             Add(l, GridObjectType::Boots, {{4, 4}}, 2);
         },
         "category 1 (Boots) has count 2 but only 1 cell"},
        {"cells past the count",
         [](Level& l) {
             Add(l, GridObjectType::Boots, {{4, 4}, {4, 5}}, 1);
         },
         "category 1 (Boots) has 2 cells but count 1: the rest are never placed"},
        {"no treasure", [](Level& l) { l.ObjectsList().clear(); },
         "there is no treasure: the level is won as it starts"},
        {"single cave",
         [](Level& l) {
             Add(l, GridObjectType::Cave, {{6, 6}});
         },
         "the only cave, at (6, 6), leads nowhere"},
        {"cave boxed in",
         [](Level& l) {
             // The corner cave has only two neighbours on the board, (10, 7) and (11, 6), and
             // trees take both. The cave at (6, 6) keeps its free sides, so only one cave is
             // reported.
             Add(l, GridObjectType::Cave, {{11, 7}, {6, 6}});
             Add(l, GridObjectType::Trees, {{10, 7}, {11, 6}});
         },
         "the cave at (11, 7) has no free cell to land on"},
        // One cell short of the least distance: the rabbit is caught before it gets going.
        {"plain wolf four cells from the start",
         [](Level& l) {
             Add(l, GridObjectType::Wolf_medium, {{2, 2}});
         },
         "Wolf_medium at (2, 2) is too close to the rabbit's start"},
        // A hard wolf counts rows at half: 3 columns and 1 row is within its reach.
        {"hard wolf within chase range",
         [](Level& l) {
             Add(l, GridObjectType::Wolf_hard, {{3, 1}});
         },
         "Wolf_hard at (3, 1) is too close to the rabbit's start"},
        {"board without cells",
         [](Level& l) {
             // The start and the treasure are off a board without columns too, yet only the size
             // is reported: the cell checks add nothing once the size is refused.
             l.SetMatrixSize({0, 8});
         },
         "the board is 0 columns wide, less than 1"},
        {"board past the game's limit",
         [](Level& l) {
             // Eight columns still hold the treasure at (5, 0), which leaves the height as the
             // only fault.
             l.SetMatrixSize({8, 65});
         },
         "the board is 65 rows tall, more than the 64 allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level = Open();
        c.change(level);
        EXPECT_THAT(LevelValidator::Check(level).problems, ElementsAre(c.problem));
    }
}

// The counterpart of the faults above: levels that sit just inside a rule must give no problem at
// all, so a limit that is made stricter by accident fails here.
TEST(LevelValidatorTest, AcceptsWhatTheRulesAllow) {
    struct Case {
        const char* name;
        std::function<void(Level&)> change;
    };
    const std::vector<Case> cases = {
        // One row: the only way to the treasure is over the carrot and the wolf's home.
        {"items and wolves are crossed",
         [](Level& l) {
             l.SetMatrixSize({12, 1});
             // The front category is the treasure from Open. Moving it from (5, 0) to (7, 0) frees
             // that cell for the wolf and puts both the carrot and the wolf on the way.
             l.ObjectsList().front().SetCachedPositions({{7, 0}});
             Add(l, GridObjectType::Carrot, {{2, 0}});
             Add(l, GridObjectType::Wolf_easy, {{5, 0}});
         }},
        {"plain wolf five cells away",
         [](Level& l) {
             // 3 columns and 2 rows make 5 cells, one more than the refused wolf at (2, 2).
             Add(l, GridObjectType::Wolf_easy, {{3, 2}});
         }},
        {"hard wolf two columns and five rows away",
         [](Level& l) {
             Add(l, GridObjectType::Wolf_hard, {{2, 5}});
         }},
        {"time exactly what the route needs", [](Level& l) { l.SetTime(1.25F * 1.25F + 2.0F); }},
    };
    // The last case sets the clock to the limit itself: five cells take 1.25 s, times 1.25 for
    // margin plus 2 s to spare is 3.5625 s. Equal is enough, while the 3.0 s of the fault case is
    // not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level = Open();
        c.change(level);
        EXPECT_THAT(LevelValidator::Check(level).problems, IsEmpty());
    }
}

TEST(LevelValidatorTest, CavesLeadToTheOtherCaves) {
    // The right-hand treasure sits in a walled room whose only way in is its cave.
    Level level = FromMap(
        "time 30\n"
        "|......###|\n"
        "|.C....#T#|\n"
        "|R.....#C#|\n");
    const LevelValidator::Report report = LevelValidator::Check(level);
    EXPECT_THAT(report.problems, IsEmpty());
    // One cell to the cave's side, then the teleport, which lands beside the other cave: on
    // the treasure.
    ASSERT_TRUE(report.routeSeconds.has_value());
    // Only the cell before the cave counts as gliding. The step into the cave and the landing are
    // covered by the transit time.
    EXPECT_FLOAT_EQ(*report.routeSeconds,
                    1.0F / PlayerTuning::kGlideSpeed + LevelValidator::kCaveTransitSeconds);

    // Caves share one category, so one erase removes both. The room stays closed by its walls, and
    // the treasure in it is then out of reach.
    level.ObjectsList().erase(level.ObjectsList().begin() + 1);  // both caves
    EXPECT_THAT(LevelValidator::Check(level).problems,
                ElementsAre("Treasure at (7, 1) cannot be reached from the rabbit's start"));
}

TEST(LevelValidatorTest, ACaveCountsWithItsWorstLanding) {
    // The game may drop the rabbit on (3, 1), six cells from the treasure, not only on (5, 1)
    // two cells off: the clock must allow the six.
    const Level level = FromMap(
        "time 5\n"
        "|R.#.....|\n"
        "|#C#.C..T|\n"
        "|###.....|\n");
    const LevelValidator::Report report = LevelValidator::Check(level);
    ASSERT_TRUE(report.routeSeconds.has_value());
    // One cell to reach the cave's side plus six from the worst landing make seven. From (3, 1)
    // the treasure is four columns away, and going round the cave at (4, 1) adds two cells.
    EXPECT_FLOAT_EQ(*report.routeSeconds,
                    7.0F / PlayerTuning::kGlideSpeed + LevelValidator::kCaveTransitSeconds);
    ASSERT_EQ(report.problems.size(), 1U);
    EXPECT_THAT(report.problems.front(), HasSubstr("the time limit of 5.0 s is below"));
}

TEST(LevelValidatorTest, RouteVisitsTheNearestTreasureNext) {
    // Nearest first: 2 cells left, then 7 right; the far one first would take 5 + 7 cells.
    const Level level = FromMap(
        "time 60\n"
        "|T.R....T|\n");
    const LevelValidator::Report report = LevelValidator::Check(level);
    ASSERT_TRUE(report.routeSeconds.has_value());
    // 2 + 7 = 9 cells, with no cave on the way and so no transit time.
    EXPECT_FLOAT_EQ(*report.routeSeconds, 9.0F / PlayerTuning::kGlideSpeed);
    // The needed time is the gliding time stretched by the factor, with the spare seconds added
    // after it and not stretched.
    EXPECT_FLOAT_EQ(*report.neededSeconds, *report.routeSeconds * LevelValidator::kRouteFactor +
                                               LevelValidator::kSpareSeconds);
}

TEST(LevelValidatorTest, CheckFileNamesTheFileOnEveryLine) {
    engine_test::TempFolder folder;
    std::ofstream(folder / "bad.xml") << "<Level><Time>soon</Time></Level>";
    // Size, start and time are left out, so the defaults apply: a 12 x 8 board, the rabbit at (0,
    // 0) and a clock of 0 s. The treasure on the start makes a route of no length, which still
    // needs the 2 spare seconds.
    std::ofstream(folder / "faulty.xml")
        << "<Level><ObjectsList><ObjectCache><type>Treasure</type><count>1</count>"
           "<CachedPositions><Vector2Int><x>0</x><y>0</y></Vector2Int></CachedPositions>"
           "</ObjectCache></ObjectsList></Level>";

    // Text that cannot be read comes back as a problem in the report and not as an exception, and
    // no level rules are checked after it.
    const auto unreadable = LevelValidator::CheckFile(folder / "bad.xml", "bad.xml");
    ASSERT_EQ(unreadable.problems.size(), 1U);
    EXPECT_THAT(unreadable.problems[0], HasSubstr("bad.xml: "));
    EXPECT_THAT(unreadable.problems[0], HasSubstr("'soon' in <Time> is not a number"));

    EXPECT_THAT(LevelValidator::CheckFile(folder / "none.xml", "none.xml").problems,
                ElementsAre("none.xml: does not exist"));

    // The loader's limits reach the tool as they reach the game.
    std::ofstream(folder / "huge.xml")
        << "<Level>\n<MatrixSize><x>100000</x><y>100000</y></MatrixSize></Level>";
    // Column 16 is the first digit of the width: <MatrixSize> takes columns 1 to 12 and <x> takes
    // 13 to 15.
    EXPECT_THAT(LevelValidator::CheckFile(folder / "huge.xml", "huge.xml").problems,
                ElementsAre("huge.xml: Level file huge.xml is unreadable at line 2, column 16: the "
                            "board is 100000 columns wide, more than the 64 allowed"));

    // The label differs from the path here, which shows that the lines carry the label the caller
    // gave.
    const auto faulty = LevelValidator::CheckFile(folder / "faulty.xml", "Levels/faulty.xml");
    EXPECT_THAT(faulty.problems,
                ElementsAre("Levels/faulty.xml: Treasure at (0, 0) stands on the rabbit's start",
                            "Levels/faulty.xml: the time limit of 0.0 s is below the 2.0 s the "
                            "route needs (0.0 s of gliding)"));
}

// The game plays the file and reports a pack row that disagrees; the tool says the same of a
// file named as a shipped level, and refuses what the game's loader refuses in the same words.
TEST(LevelValidatorTest, AShippedLevelEditedAgainstItsPackRowOrPastTheLoaderIsReported) {
    engine_test::TempFolder folder;
    const std::filesystem::path shipped =
        std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data" / "Levels" / "level_0_1.xml";
    std::ifstream in(shipped);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // This is a position in the text, not an amount. The sixteen characters found here are the
    // ones replaced below.
    const std::size_t count = text.find("<count>3</count>");
    ASSERT_NE(count, std::string::npos);
    // One treasure of three: the row's target can then never be met.
    std::string edited = text;
    edited.replace(count, 16, "<count>1</count>");
    std::ofstream(folder / "level_0_1.xml") << edited;
    const auto report = LevelValidator::CheckFile(folder / "level_0_1.xml", "level_0_1.xml");
    ASSERT_FALSE(report.problems.empty());
    // Only the first problem is compared, since the edited level may have others after it.
    EXPECT_EQ(report.problems.front(),
              "level_0_1.xml: disagrees with its pack row (src/scene/LevelPacks.cpp), the game "
              "plays the file: treasures 1 in the file, 3 in the pack row");
    // The same file under a name no pack row has is checked on its own.
    std::ofstream(folder / "draft.xml") << edited;
    EXPECT_THAT(LevelValidator::CheckFile(folder / "draft.xml", "draft.xml").problems,
                testing::Each(testing::Not(HasSubstr("pack row"))));

    // A treasure moved off the board: one line, as the game's loader gives it.
    const std::size_t cell = text.find("<x>", text.find("<type>Treasure</type>"));
    ASSERT_NE(cell, std::string::npos);
    std::string outside = text;
    // Putting a 9 before the first treasure's x turns a column such as 4 into 94, and even 0 into
    // 90, so the cell is past the right edge whatever it was.
    outside.replace(cell, 3, "<x>9");
    std::ofstream(folder / "outside.xml") << outside;
    // Filled only if ParseLevel throws. If the loader accepted the text, the check for the board
    // message below would fail.
    std::string loaderSays;
    try {
        (void)LevelLoader::ParseLevel(outside, "outside.xml");
    } catch (const LevelLoader::LoadError& error) {
        loaderSays = error.what();
    }
    EXPECT_THAT(loaderSays, HasSubstr("is off the 9 x 6 board"));
    // A file the loader refuses gives its message alone, behind the label. No further check runs
    // on it.
    EXPECT_THAT(LevelValidator::CheckFile(folder / "outside.xml", "outside.xml").problems,
                ElementsAre("outside.xml: " + loaderSays));
}

}  // namespace
