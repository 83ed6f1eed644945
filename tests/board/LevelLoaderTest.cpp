/*
 * Checks how level XML becomes a Level and how a bad file is refused. The LevelFileTest cases pass
 * text straight to ParseLevel and compare either DescribeLevel's output or the whole error
 * message, including the line and column it points to. The LevelLoaderTest cases write files into
 * a temporary resource root and go through LoadLevel, which adds the resource name, the log entry
 * and the missing-file error. Because positions are compared exactly, the layout of the XML built
 * by the helpers is part of what the tests expect.
 */
#include "board/LevelLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TempFolder.h"

namespace {

using Level = LevelController::Level;

// Gives the message of a refused text, or a fixed phrase when it is read, so that a case that
// wrongly passes shows up as a plain text mismatch. Only LoadError is caught; an exception of
// another type fails the test.
std::string ErrorOf(const std::string& xml) {
    try {
        LevelLoader::ParseLevel(xml, "test");
    } catch (const LevelLoader::LoadError& error) {
        return error.what();
    }
    return "(read without error)";
}

// A log entry holds its message with the line breaks turned into spaces, so a multi-line
// description has to be folded the same way before the two are compared.
std::string Folded(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Starts with the three bytes of a UTF-8 byte order mark and ends its lines with CR LF. The
// character after \xBF must not be a hex digit, or the escape would take it in. The wolf stands on
// (9, 5), the last cell of the 10 x 6 board, so it also shows that the far corner counts as on the
// board.
const char* const kFullLevel =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<Level xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\r\n"
    "  <MatrixSize><x>10</x><y>6</y></MatrixSize>\r\n"
    "  <PlayerStart><x>2</x><y>3</y></PlayerStart>\r\n"
    "  <Time>42.5</Time>\r\n"
    "  <TutorialTextKey>tutorial_move</TutorialTextKey>\r\n"
    "  <ObjectsList>\r\n"
    "    <ObjectCache>\r\n"
    "      <type>Wolf_medium</type><count>1</count>\r\n"
    "      <CachedPositions><Vector2Int><x>9</x><y>5</y></Vector2Int></CachedPositions>\r\n"
    "    </ObjectCache>\r\n"
    "    <ObjectCache>\r\n"
    "      <type>Carrot</type><count>2</count>\r\n"
    "      <CachedPositions>\r\n"
    "        <Vector2Int><x>1</x><y>1</y></Vector2Int>\r\n"
    "        <Vector2Int><x>4</x><y>0</y></Vector2Int>\r\n"
    "      </CachedPositions>\r\n"
    "    </ObjectCache>\r\n"
    "  </ObjectsList>\r\n"
    "</Level>\r\n";

// The expected description lists, line by line, the board size, the rabbit's start, the time, the
// tutorial key and the number of categories, then for each category its type, its count and its
// cells. An empty root therefore shows every default: a 12 x 8 board, start (0, 0), time 0, no key
// and no categories.
TEST(LevelFileTest, ReadsWhatTheFileGivesAndDefaultsTheRest) {
    struct Case {
        const char* name;
        std::string xml;
        std::string description;
        // Compared apart from the description, which prints a blank line both for a key that is
        // absent (nullopt) and for one that is present but empty ("").
        std::optional<std::string> key;
    };
    // Numbers may carry white space and a plus sign: "\n+4\t" reads as 4 and " 1.5e2 " as 150. A
    // category without a type becomes Treasure and one without a count gets 0, yet keeps its
    // cells. Elements count only in their own place, so the <x>99</x> directly under <Level>
    // leaves the board alone and a <Cell> among the positions adds no cell.
    const Case cases[] = {
        {"only the root", "<Level/>", "(12, 8)\n(0, 0)\n0\n\n0\n", std::nullopt},
        {"byte order mark, declaration and namespaces", kFullLevel,
         "(10, 6)\n(2, 3)\n42.5\ntutorial_move\n2\n"
         "  Wolf_medium\n  1\n    (9, 5)\n"
         "  Carrot\n  2\n    (1, 1)\n    (4, 0)\n",
         "tutorial_move"},
        {"signs, white space and exponents",
         "<Level><MatrixSize><x> 3 </x><y>\n+4\t</y></MatrixSize><PlayerStart><x> +2 </x>"
         "<y>-0</y></PlayerStart><Time> 1.5e2 </Time><TutorialTextKey/></Level>",
         "(3, 4)\n(2, 0)\n150\n\n0\n", ""},
        {"fractions without a leading digit", "<Level><Time>-.25</Time></Level>",
         "(12, 8)\n(0, 0)\n-0.25\n\n0\n", std::nullopt},
        {"unlisted elements and attributes are skipped; an absent x or y is 0",
         "<Level version=\"2\"><Extra><x>5</x></Extra><x>99</x>"
         "<MatrixSize unit=\"cells\"><x>3</x><z>9</z><y>3</y></MatrixSize>"
         "<PlayerStart><x>1</x></PlayerStart>"
         "<ObjectsList><Note/><ObjectCache><count>1</count><colour>red</colour>"
         "<CachedPositions><Vector2Int><y>2</y></Vector2Int><Cell><x>1</x></Cell>"
         "</CachedPositions></ObjectCache></ObjectsList></Level>",
         "(3, 3)\n(1, 0)\n0\n\n1\n  Treasure\n  1\n    (0, 2)\n", std::nullopt},
        {"cells past the count are kept, placed or not",
         "<Level><ObjectsList>"
         "<ObjectCache><type>Rocks</type><count>1</count><CachedPositions>"
         "<Vector2Int><x>1</x><y>1</y></Vector2Int></CachedPositions></ObjectCache>"
         "<ObjectCache><type>Meat</type><CachedPositions>"
         "<Vector2Int><x>2</x><y>2</y></Vector2Int><Vector2Int><x>3</x><y>3</y></Vector2Int>"
         "</CachedPositions></ObjectCache>"
         "</ObjectsList></Level>",
         "(12, 8)\n(0, 0)\n0\n\n2\n  Rocks\n  1\n    (1, 1)\n  Meat\n  0\n    (2, 2)\n    (3, 3)\n",
         std::nullopt},
        {"comments and character data",
         "<!-- level --><Level><!-- c --><TutorialTextKey><![CDATA[tut_<1>]]></TutorialTextKey>"
         "<Time>7<!-- seconds --></Time></Level>",
         "(12, 8)\n(0, 0)\n7\ntut_<1>\n0\n", "tut_<1>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Level level = LevelLoader::ParseLevel(c.xml, "test");
        EXPECT_EQ(LevelLoader::DescribeLevel(level), c.description);
        EXPECT_EQ(level.TutorialTextKey(), c.key);
    }
}

TEST(LevelFileTest, AnythingUnreadableFailsTheWholeFile) {
    struct Case {
        std::string xml;
        std::string error;  // after "Level file test is unreadable"
    };
    // The tags before the type take 7 + 13 + 13 + 6 = 39 characters, so its text starts at column
    // 40.
    const auto withType = [](const std::string& type) {
        return "<Level><ObjectsList><ObjectCache><type>" + type +
               "</type></ObjectCache></ObjectsList></Level>";
    };
    // The text of x starts at column 24. An empty x has no text to point to, so its error names
    // column 21, where the <x> tag itself begins.
    const auto withX = [](const std::string& x) {
        return "<Level><PlayerStart><x>" + x + "</x></PlayerStart></Level>";
    };
    const auto withTime = [](const std::string& time) {
        return "<Level><Time>" + time + "</Time></Level>";
    };
    // Type names must match exactly, in case and without the white space that numbers may have,
    // and a number does not stand for a type. 2147483648 is one more than a 32-bit int holds and
    // 1e99 is beyond a float; both are refused, not wrapped or clamped. Structure comes before
    // values: the file cut off after <x>abc</x> reports its tags, while the same file properly
    // closed reports the abc. The text with a zero byte passes its length, 7 + 1 + 8 = 16, since a
    // plain literal would end at that byte.
    const Case cases[] = {
        {withType("treasure"), " at line 1, column 40: 'treasure' in <type> is not an object type"},
        {withType("WOLF_HARD"),
         " at line 1, column 40: 'WOLF_HARD' in <type> is not an object type"},
        {withType(" Meat"), " at line 1, column 40: ' Meat' in <type> is not an object type"},
        {withType("3"), " at line 1, column 40: '3' in <type> is not an object type"},
        {withX("abc"), " at line 1, column 24: 'abc' in <x> is not a whole number"},
        {withX("1.5"), " at line 1, column 24: '1.5' in <x> is not a whole number"},
        {withX("+-1"), " at line 1, column 24: '+-1' in <x> is not a whole number"},
        {withX("1 2"), " at line 1, column 24: '1 2' in <x> is not a whole number"},
        {withX("2147483648"), " at line 1, column 24: '2147483648' in <x> is not a whole number"},
        {withX(""), " at line 1, column 21: '' in <x> is not a whole number"},
        {"<Level><ObjectsList><ObjectCache><count>3x</count></ObjectCache></ObjectsList></Level>",
         " at line 1, column 41: '3x' in <count> is not a whole number"},
        {withTime("abc"), " at line 1, column 14: 'abc' in <Time> is not a number"},
        {withTime("1,5"), " at line 1, column 14: '1,5' in <Time> is not a number"},
        {withTime("inf"), " at line 1, column 14: 'inf' in <Time> is not a number"},
        {withTime("nan"), " at line 1, column 14: 'nan' in <Time> is not a number"},
        {withTime("1e99"), " at line 1, column 14: '1e99' in <Time> is not a number"},
        {"<level/>", " at line 1, column 1: the root element is <level>, not <Level>"},
        {"<?xml version=\"1.0\"?>\n<a:Level xmlns:a=\"urn:a\"/>",
         " at line 2, column 1: the root element is <a:Level>, not <Level>"},
        {"<Level/><Level/>", " at line 1, column 9: more than one root element"},
        {"<Level>\n  <MatrixSize>\n    <x>abc</x>",
         " at line 3, column 14: Start-end tags mismatch"},
        {"<Level>\n  <MatrixSize>\n    <x>abc</x>\n  </MatrixSize>\n</Level>",
         " at line 3, column 8: 'abc' in <x> is not a whole number"},
        {"", " at line 1, column 1: No document element found"},
        {"<Level><TutorialTextKey>caf\xC3</TutorialTextKey></Level>",
         " at line 1, column 28: not UTF-8 text"},
        {std::string("<Level>\0</Level>", 16), " at line 1, column 8: not UTF-8 text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(ErrorOf(c.xml), "Level file test is unreadable" + c.error);
    }
}

// A level file laid out one element per line: the board's x on line 4 and y on line 5, both
// from column 8; the first category's count on line 10, the second's on line 15, from column 14.
// Each category lists as many cells as its count (all (1, 1), up to the most a level may hold).
std::string LevelFile(int columns, int rows, const std::vector<int>& counts) {
    std::string text = "<?xml version=\"1.0\"?>\n<Level>\n  <MatrixSize>\n    <x>" +
                       std::to_string(columns) + "</x>\n    <y>" + std::to_string(rows) +
                       "</y>\n  </MatrixSize>\n  <ObjectsList>\n";
    for (const int count : counts) {
        text += "    <ObjectCache>\n      <type>Rocks</type>\n      <count>" +
                std::to_string(count) + "</count>\n      <CachedPositions>";
        // The cap keeps the text small for a count of 10^9, and a negative count lists no cells.
        // Up to the cap there are as many cells as the count asks for, so a refusal comes from a
        // limit and not from missing cells.
        for (int k = 0; k < std::min(count, LevelLoader::kMaxObjects); ++k) {
            text += "<Vector2Int><x>1</x><y>1</y></Vector2Int>";
        }
        text += "</CachedPositions>\n    </ObjectCache>\n";
    }
    return text + "  </ObjectsList>\n</Level>\n";
}

TEST(LevelFileTest, BoardsAndCountsPastTheLimitsAreRefusedWithTheirLine) {
    struct Case {
        const char* name;
        std::string xml;
        std::string error;  // after "Level file test is unreadable"
    };
    // The free cells are all but one: 12 x 8 - 1 = 95, and none on a 1 x 1 board. The total runs
    // over the categories: 4000 + 97 = 4097 is one too many, although each count fits the 4095
    // free cells. A negative count adds nothing to the total, so -4000, 4095 and 2 also reach
    // 4097. A missing x reads as 0 and, having no number to point to, is reported at <MatrixSize>.
    const Case cases[] = {
        {"board of 100000 x 100000", LevelFile(100000, 100000, {}),
         " at line 4, column 8: the board is 100000 columns wide, more than the 64 allowed"},
        {"board too wide", LevelFile(65, 8, {}),
         " at line 4, column 8: the board is 65 columns wide, more than the 64 allowed"},
        {"board too tall", LevelFile(8, 65, {}),
         " at line 5, column 8: the board is 65 rows tall, more than the 64 allowed"},
        {"no columns", LevelFile(0, 8, {}),
         " at line 4, column 8: the board is 0 columns wide, less than 1"},
        {"negative rows", LevelFile(8, -2, {}),
         " at line 5, column 8: the board is -2 rows tall, less than 1"},
        {"board without x", "<Level>\n <MatrixSize><y>5</y></MatrixSize></Level>",
         " at line 2, column 2: the board is 0 columns wide, less than 1"},
        {"a count of 10^9 for one cell", LevelFile(12, 8, {1000000000}),
         " at line 10, column 14: a count of 1000000000 is more than the 95 free cells of the "
         "board"},
        {"count past the free cells", LevelFile(3, 2, {6}),
         " at line 10, column 14: a count of 6 is more than the 5 free cells of the board"},
        {"a one-cell board has no free cell", LevelFile(1, 1, {1}),
         " at line 10, column 14: a count of 1 is more than the 0 free cells of the board"},
        {"too many objects", LevelFile(64, 64, {4000, 97}),
         " at line 15, column 14: a count of 97 brings the level to 4097 objects, more than the "
         "4096 allowed"},
        {"a negative count makes no room for others", LevelFile(64, 64, {-4000, 4095, 2}),
         " at line 20, column 14: a count of 2 brings the level to 4097 objects, more than the "
         "4096 allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(c.xml), "Level file test is unreadable" + c.error);
    }
}

// What level setup could not place: the line of the offending number, and the reason the level
// tool gives for it too.
TEST(LevelFileTest, CellsOffTheBoardAndCountsAboveTheirCellsAreRefusedWithTheirLine) {
    const auto level = [](const std::string& start, const std::string& categories) {
        return "<Level>\n<MatrixSize><x>4</x><y>3</y></MatrixSize>\n<PlayerStart>" + start +
               "</PlayerStart>\n<ObjectsList>\n" + categories + "</ObjectsList></Level>";
    };
    const std::string treasures =
        "<ObjectCache><type>Treasure</type><count>2</count><CachedPositions>\n"
        "<Vector2Int><x>3</x><y>2</y></Vector2Int>\n";
    struct Case {
        const char* name;
        std::string xml;
        std::string error;  // after "Level file test is unreadable"
    };
    // The column is that of the coordinate at fault: 16 for the x of 4, 24 for the y of -1. Rows
    // end at 2 on this board, so a start at y = 3 is just off it.
    const Case cases[] = {
        {"treasure right of the board",
         level("", treasures + "<Vector2Int><x>4</x><y>0</y></Vector2Int>\n"
                               "</CachedPositions></ObjectCache>\n"),
         " at line 7, column 16: Treasure at (4, 0) is off the 4 x 3 board"},
        {"treasure above the board",
         level("", treasures + "<Vector2Int><x>1</x><y>-1</y></Vector2Int>\n"
                               "</CachedPositions></ObjectCache>\n"),
         " at line 7, column 24: Treasure at (1, -1) is off the 4 x 3 board"},
        {"count above its cells", level("", treasures + "</CachedPositions></ObjectCache>\n"),
         " at line 5, column 42: category 0 (Treasure) has count 2 but only 1 cell"},
        {"start below the board", level("<x>1</x><y>3</y>", ""),
         " at line 3, column 25: the rabbit's start (1, 3) is off the 4 x 3 board"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(c.xml), "Level file test is unreadable" + c.error);
    }
    // Cells past the count are never placed, so they may lie anywhere.
    EXPECT_EQ(ErrorOf(level("",
                            "<ObjectCache><type>Rocks</type><count>1</count><CachedPositions>"
                            "<Vector2Int><x>0</x><y>1</y></Vector2Int>"
                            "<Vector2Int><x>9</x><y>9</y></Vector2Int>"
                            "</CachedPositions></ObjectCache>")),
              "(read without error)");
}

TEST(LevelFileTest, LevelsAtTheLimitsAreRead) {
    // 4095 + 1 is exactly the 4096 objects allowed.
    EXPECT_EQ(LevelLoader::ParseLevel(LevelFile(64, 64, {4095, 1}), "test").MatrixSize(),
              CellIndex(64, 64));
    // The free cells limit each category by itself: two counts of 5 pass on a board with 5 free
    // cells, even though they make 10 together. All of them list the same cell, so repeated cells
    // are no error either.
    EXPECT_EQ(LevelLoader::ParseLevel(LevelFile(3, 2, {5, 5}), "test").ObjectsList().size(), 2U);
    EXPECT_EQ(LevelLoader::ParseLevel(LevelFile(1, 1, {0}), "test").MatrixSize(), CellIndex(1, 1));

    // Without a board of its own the level keeps the default 12 x 8 and its 95 free cells.
    std::string cells;
    // (11, 7) is the last cell of the default board; it is repeated because only the number of
    // cells matters here.
    for (int k = 0; k < 95; ++k) {
        cells += "<Vector2Int><x>11</x><y>7</y></Vector2Int>";
    }
    EXPECT_EQ(LevelLoader::ParseLevel("<Level><ObjectsList><ObjectCache><count>95</count>"
                                      "<CachedPositions>" +
                                          cells +
                                          "</CachedPositions></ObjectCache></ObjectsList></Level>",
                                      "test")
                  .ObjectsList()[0]
                  .count,
              95);
}

TEST(LevelFileTest, DescriptionFormatsTheTimeShortestAndListsEveryCell) {
    Level level;
    // 0.1F is not exactly a tenth; written with more digits it would read 0.10000000149. The
    // description is to give only the digits that tell the float apart.
    level.SetTime(0.1F);
    EXPECT_EQ(LevelLoader::DescribeLevel(level), "(12, 8)\n(0, 0)\n0.1\n\n0\n");
    level.SetTime(1e10F);
    level.SetTutorialTextKey("");
    EXPECT_EQ(LevelLoader::DescribeLevel(level), "(12, 8)\n(0, 0)\n1e+10\n\n0\n");
}

// Points the resource root, which is shared by the whole process, at a folder of its own for each
// test. The loader is built before SetUp changes the root, so it has to look the root up at load
// time.
class LevelLoaderTest : public testing::Test {
  protected:
    void SetUp() override {
        m_previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(m_folder.Path());
    }
    // Runs before the members are destroyed, so the root no longer names the temporary folder when
    // that goes.
    void TearDown() override { engine::Resources::SetRoot(m_previousRoot); }

    // Creates the folders on the way and replaces a file that is already there. Binary mode keeps
    // the bytes as given, and the unnamed stream closes at the end of its statement, so a load
    // right after it sees the whole text.
    void Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = m_folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // The counterpart of ErrorOf for a load by pack and level; a missing file and an unreadable
    // one arrive as the same exception type.
    std::string LoadError(int pack, int level) {
        try {
            loader.LoadLevel(pack, level);
        } catch (const LevelLoader::LoadError& error) {
            return error.what();
        }
        return "(loaded)";
    }

    engine_test::TempFolder m_folder;
    std::filesystem::path m_previousRoot;
    // Declared before the loader, whose initialiser creates a node in this engine's scene.
    engine::Engine engine;
    LevelLoader& loader = engine.GetScene().CreateNode("loader").AddComponent<LevelLoader>();
};

TEST_F(LevelLoaderTest, LoadsFromTheResourcePathAndLogsTheDescription) {
    Write("Levels/level_2_10.xml",
          "<Level><MatrixSize><x>5</x><y>4</y></MatrixSize><Time>30</Time>"
          "<ObjectsList><ObjectCache><type>Boots</type><count>1</count><CachedPositions>"
          "<Vector2Int><x>1</x><y>3</y></Vector2Int></CachedPositions></ObjectCache>"
          "</ObjectsList></Level>");
    // The loader placed in the scene is the one that Instance hands out.
    EXPECT_EQ(&LevelLoader::Instance(), &loader);
    engine::Log::Capture log;
    const Level level = LevelLoader::Instance().LoadLevel(2, 10);
    EXPECT_EQ(level.MatrixSize(), CellIndex(5, 4));
    ASSERT_EQ(log.Entries().size(), 1U);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Info);
    // The name is the folder, the prefix, the pack and then the level, without the .xml of the
    // file on disk.
    EXPECT_EQ(log.Entries()[0].text, Folded("Loaded level from file Levels/level_2_10. Output: \n"
                                            "(5, 4)\n(0, 0)\n30\n\n1\n  Boots\n  1\n    (1, 3)\n"));

    loader.debugEnabled = false;
    // Drops the entry of the first load, so that an empty log proves the second one silent.
    log.Clear();
    loader.LoadLevel(2, 10);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LevelLoaderTest, EveryLoadReadsTheFileAfresh) {
    Write("Levels/level_0_0.xml", "<Level><Time>10</Time></Level>");
    loader.debugEnabled = false;
    EXPECT_EQ(loader.LoadLevel(0, 0).Time(), 10.0F);
    // The same name with new content: a loader that kept its first result would still answer 10.
    Write("Levels/level_0_0.xml", "<Level><Time>20</Time></Level>");
    EXPECT_EQ(loader.LoadLevel(0, 0).Time(), 20.0F);
}

TEST_F(LevelLoaderTest, PathAndPrefixSettingsNameTheResource) {
    Write("Other/stage_1_2.xml", "<Level><Time>5</Time></Level>");
    // The part up to and including Resources/ does not belong to a resource name, so the load
    // looks for Other/stage_1_2 under the root.
    loader.m_levelsPath = "Assets/Resources/Other/";
    loader.m_levelFilePrefix = "stage";
    engine::Log::Capture log;
    EXPECT_EQ(loader.LoadLevel(1, 2).Time(), 5.0F);
    EXPECT_EQ(log.Count("Loaded level from file Other/stage_1_2. Output: "), 1);
}

TEST_F(LevelLoaderTest, MissingOrUnreadableFilesFailTheLoadByName) {
    Write("Levels/level_0_1.xml", "<Level><Time>soon</Time></Level>");
    // Both the board and the count are past their limits; the board's error is the one reported.
    Write("Levels/level_0_2.xml", LevelFile(100000, 100000, {1000000000}));
    engine::Log::Capture log;
    EXPECT_EQ(LoadError(0, 9), "Level resource Levels/level_0_9 was not found");
    EXPECT_EQ(LoadError(0, 1),
              "Level file Levels/level_0_1 is unreadable at line 1, column 14: 'soon' in <Time> is "
              "not a number");
    EXPECT_EQ(LoadError(0, 2),
              "Level file Levels/level_0_2 is unreadable at line 4, column 8: the board is 100000 "
              "columns wide, more than the 64 allowed");
    // The success entry is written only for a level that was read, so none of the three failures
    // leaves one.
    EXPECT_EQ(log.Count("Loaded level"), 0);
}

}  // namespace
