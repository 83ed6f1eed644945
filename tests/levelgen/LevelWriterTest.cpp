/*
 * Checks that levels are written as XML in one fixed layout and that the loader reads back what
 * was written. One test spells out the whole text, others send levels through Write and ParseLevel
 * and compare the fields. The last one runs the other way, from the shipped files through the
 * loader and back to the same bytes. WriteFile is tested apart, for replacing a file and for
 * failing on a missing folder.
 */
#include "levelgen/LevelWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/LevelLoader.h"
#include "engine/TempFolder.h"
#include "levelgen/LevelValidator.h"

namespace {

using Level = LevelController::Level;
using GridObjectType = LevelController::GridObjectType;

// Binary mode keeps line ends as they are on disk, so the comparisons are byte for byte on each
// platform.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ExpectSameLevel(const Level& a, const Level& b) {
    EXPECT_EQ(a.MatrixSize(), b.MatrixSize());
    EXPECT_EQ(a.PlayerStart(), b.PlayerStart());
    EXPECT_EQ(a.Time(), b.Time());
    EXPECT_EQ(a.TutorialTextKey(), b.TutorialTextKey());
    // The loop below indexes both lists by one counter, so a difference in length has to stop the
    // comparison here.
    ASSERT_EQ(a.ObjectsList().size(), b.ObjectsList().size());
    for (std::size_t i = 0; i < a.ObjectsList().size(); ++i) {
        EXPECT_EQ(a.ObjectsList()[i].type, b.ObjectsList()[i].type) << "category " << i;
        // Count and cells are compared apart because a category may list more cells than its
        // count, or have a negative count.
        EXPECT_EQ(a.ObjectsList()[i].count, b.ObjectsList()[i].count) << "category " << i;
        EXPECT_EQ(a.ObjectsList()[i].CachedPositions(), b.ObjectsList()[i].CachedPositions())
            << "category " << i;
    }
}

// Works on a copy and returns it with the category appended, so calls can be chained and the order
// of calls is the order in the file.
Level Category(Level level, GridObjectType type, int count, std::vector<CellIndex> cells) {
    LevelController::ObjectCache category;
    category.type = type;
    category.count = count;
    category.SetCachedPositions(std::move(cells));
    level.ObjectsList().push_back(std::move(category));
    return level;
}

TEST(LevelWriterTest, WritesTheShippedLayout) {
    Level level;
    level.SetMatrixSize({10, 6});
    level.SetPlayerStart({2, 3});
    level.SetTime(42.5F);
    level.SetTutorialTextKey("tutorial_move");
    level = Category(level, GridObjectType::Wolf_easy, 1, {{9, 5}});
    // A category without cells is still written, with a count of 0 and a self-closed
    // CachedPositions element.
    level = Category(level, GridObjectType::Carrot, 0, {});
    EXPECT_EQ(LevelWriter::Write(level),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<Level xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
              "  <MatrixSize>\n"
              "    <x>10</x>\n"
              "    <y>6</y>\n"
              "  </MatrixSize>\n"
              "  <PlayerStart>\n"
              "    <x>2</x>\n"
              "    <y>3</y>\n"
              "  </PlayerStart>\n"
              "  <Time>42.5</Time>\n"
              "  <TutorialTextKey>tutorial_move</TutorialTextKey>\n"
              "  <ObjectsList>\n"
              "    <ObjectCache>\n"
              "      <type>Wolf_easy</type>\n"
              "      <count>1</count>\n"
              "      <CachedPositions>\n"
              "        <Vector2Int>\n"
              "          <x>9</x>\n"
              "          <y>5</y>\n"
              "        </Vector2Int>\n"
              "      </CachedPositions>\n"
              "    </ObjectCache>\n"
              "    <ObjectCache>\n"
              "      <type>Carrot</type>\n"
              "      <count>0</count>\n"
              "      <CachedPositions />\n"
              "    </ObjectCache>\n"
              "  </ObjectsList>\n"
              "</Level>");
}

TEST(LevelWriterTest, WhatItWritesReadsBackEqual) {
    struct Case {
        const char* name;
        Level level;
    };
    Level defaults;
    Level keyed;
    // The characters <, & and > would break the markup if they were written as they are, so they
    // have to be escaped and come back unchanged.
    keyed.SetTutorialTextKey("a<b & c>d");
    keyed.SetTime(1e-05F);
    Level emptyKey;
    // Sets the key to an empty text, where defaults never sets it. Both must come back as they
    // went in.
    emptyKey.SetTutorialTextKey("");
    emptyKey.SetTime(-3.25F);
    Level full;
    full.SetMatrixSize({20, 12});
    full.SetPlayerStart({19, 0});
    // A float cannot hold this number exactly. The text must have enough digits to give the same
    // float again, as times are compared for equality.
    full.SetTime(123456.789F);
    full = Category(full, GridObjectType::Treasure, 2, {{0, 0}, {19, 11}});
    // Cells past the count are never placed, so they may lie off the board.
    full = Category(full, GridObjectType::Wolf_hard, 1, {{2, 2}, {-5, 7}, {3, 40}});
    // A second Treasure category must stay separate from the first, and a negative count must
    // survive, since the writer does not tidy what it is given.
    full = Category(full, GridObjectType::Treasure, -2, {});
    const std::vector<Case> cases = {
        {"defaults", defaults}, {"key to escape", keyed}, {"empty key", emptyKey}, {"full", full}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = LevelWriter::Write(c.level);
        ExpectSameLevel(LevelLoader::ParseLevel(text, c.name), c.level);
        EXPECT_EQ(text.back(), '>') << "no line end after the root";
    }
}

TEST(LevelWriterTest, TimeIsTheShortestTextThatReadsBack) {
    // A whole number gets no decimal point. 0.1F must not show its digits as a double,
    // 0.10000000149, and small values take the exponent form with a capital E.
    EXPECT_EQ(LevelWriter::FormatTime(30.0F), "30");
    EXPECT_EQ(LevelWriter::FormatTime(0.1F), "0.1");
    EXPECT_EQ(LevelWriter::FormatTime(1e-05F), "1E-05");
}

TEST(LevelWriterTest, RefusesATypeNoFileCanName) {
    // The cast makes a value that has no type name to write, so Write throws instead of giving a
    // text the loader could not read.
    const Level level = Category(Level{}, static_cast<GridObjectType>(10), 1, {{1, 1}});
    EXPECT_THROW(LevelWriter::Write(level), std::invalid_argument);
}

TEST(LevelWriterTest, WriteFileReplacesTheFileAndLeavesNoTemporary) {
    engine_test::TempFolder folder;
    const auto path = folder / "level_0_0.xml";
    std::ofstream(path) << "old";
    Level level;
    level.SetTime(7.0F);
    LevelWriter::WriteFile(path, level);
    EXPECT_EQ(ReadAll(path), LevelWriter::Write(level));
    // Counts the entries of the folder: the replaced file is the only one, and a temporary left
    // behind would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
    // The parent folder is not created on the way, so writing below a missing one throws.
    EXPECT_THROW(LevelWriter::WriteFile(folder / "missing" / "x.xml", level), std::runtime_error);
}

// The shipped files are kept exactly as the writer lays them out.
TEST(LevelWriterTest, ShippedFilesAreInTheWritersLayout) {
    const auto files =
        LevelValidator::ShippedLevels(std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data");
    // Without this an empty list would let the loop pass with nothing compared.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const std::string text = ReadAll(file);
        EXPECT_EQ(LevelWriter::Write(LevelLoader::ParseLevel(text, file.string())), text) << file;
    }
}

}  // namespace
