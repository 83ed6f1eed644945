/*
 * Feeds small text maps to the reader and checks the level or the error that comes back. One test
 * compares a hand-written map with the cells, time and tutorial key expected of it. Another sends
 * a level through the printer and reads it again, so reader and printer have to agree on the cell
 * characters. The last runs a table of faulty maps, each of which must end in a MapError that
 * names the source and the fault.
 */
#include "levelgen/LevelMapReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levelgen/LevelPrinter.h"

namespace {

using Level = LevelController::Level;
using GridObjectType = LevelController::GridObjectType;
using ::testing::HasSubstr;

TEST(LevelMapReaderTest, ReadsTheBoardTopRowFirst) {
    // The comment line and the two border lines add no rows, which leaves a board of 5 by 2.
    const Level level = LevelMapReader::Read(
        "# two treasures and a wolf\n"
        "time 45.5\n"
        "tutorial tutorial_wolf\n"
        "+-----+\n"
        "|T..1#|\n"
        "|.R..T|\n"
        "+-----+\n",
        "test");
    EXPECT_EQ(level.MatrixSize(), (CellIndex{5, 2}));
    // Rows are written top first but y counts up from the bottom, so the R in the second column of
    // the last row is {1, 0}.
    EXPECT_EQ(level.PlayerStart(), (CellIndex{1, 0}));
    EXPECT_EQ(level.Time(), 45.5F);
    EXPECT_EQ(level.TutorialTextKey(), "tutorial_wolf");
    // One category per kind in type order; cells in reading order.
    ASSERT_EQ(level.ObjectsList().size(), 3U);
    EXPECT_EQ(level.ObjectsList()[0].type, GridObjectType::Treasure);
    EXPECT_EQ(level.ObjectsList()[0].count, 2);
    // The T opening the top row is {0, 1} and the one closing the bottom row is {4, 0}.
    EXPECT_EQ(level.ObjectsList()[0].CachedPositions(), (std::vector<CellIndex>{{0, 1}, {4, 0}}));
    EXPECT_EQ(level.ObjectsList()[1].type, GridObjectType::Trees);
    EXPECT_EQ(level.ObjectsList()[2].type, GridObjectType::Wolf_easy);
    EXPECT_EQ(level.ObjectsList()[2].CachedPositions(), (std::vector<CellIndex>{{3, 1}}));
}

TEST(LevelMapReaderTest, ReadsBackThePrintersMap) {
    // This map has no border lines, so the reader must do without them.
    Level level = LevelMapReader::Read(
        "time 20\n"
        "|..........C.|\n"
        "|.o#mb.2.3.C.|\n"
        "|R.........cT|\n",
        "test");
    // The reader refuses a map without a time, so a time line is put before the printed board.
    const Level again = LevelMapReader::Read("time 20\n" + LevelPrinter::Map(level), "printed");
    EXPECT_EQ(LevelPrinter::Map(again), LevelPrinter::Map(level));
    EXPECT_EQ(again.MatrixSize(), level.MatrixSize());
    EXPECT_EQ(again.PlayerStart(), level.PlayerStart());
    EXPECT_EQ(again.ObjectsList().size(), level.ObjectsList().size());
}

TEST(LevelMapReaderTest, RejectsFaultyMaps) {
    struct Case {
        const char* name;
        const char* map;
        // Only a part of the message, so the zero and negative times can share one text. Line
        // numbers in it start at 1 and count the time line.
        const char* error;
    };
    const std::vector<Case> cases = {
        {"no start", "time 5\n|..T|\n", "has no rabbit's start"},
        {"two starts", "time 5\n|R.R|\n", "more than one rabbit's start"},
        {"no time", "|R.T|\n", "has no time"},
        {"no rows", "time 5\n", "has no board rows"},
        {"unknown cell", "time 5\n|R.x|\n", "line 2: 'x' is not a cell"},
        {"ragged rows", "time 5\n|R.T|\n|..|\n", "line 3: the row is 2 cells wide, the first is 3"},
        {"bad time", "time soon\n|R.T|\n", "line 1: 'soon' is not a time in seconds"},
        {"endless time", "time 1e30\n|R.T|\n",
         "line 1: the time must be more than 0 and at most 3600 seconds, not 1e30"},
        {"no time at all", "time 0\n|R.T|\n", "line 1: the time must be more than 0"},
        {"negative time", "time -5\n|R.T|\n", "line 1: the time must be more than 0"},
        {"stray text", "time 5\nhello\n|R.T|\n", "line 2: expected"},
    };
    for (const Case& c : cases) {
        // All cases fail at the same source lines, so the trace tells which one it was.
        SCOPED_TRACE(c.name);
        try {
            LevelMapReader::Read(c.map, "m.map");
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "read without error";
        } catch (const LevelMapReader::MapError& error) {
            EXPECT_THAT(error.what(), HasSubstr("m.map"));
            EXPECT_THAT(error.what(), HasSubstr(c.error));
        }
    }
}

}  // namespace
