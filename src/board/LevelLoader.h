#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "board/LevelController.h"
#include "engine/Component.h"

// Finds and reads level files: UTF-8 XML documents with a <Level> root, one per level, read
// through engine::Resources by a path without extension.
//
// Limits: level setup creates one object per count on the cells the file gives, and the board
// has one cell per column and row, so a file is refused, like an unreadable one and naming the
// line, when
// - its board has fewer than 1 or more than kMaxBoardSide columns or rows;
// - the rabbit's start is off the board;
// - a category's count is more than the board's free cells (columns x rows - 1: the start
//   cell is the rabbit's); a negative count creates nothing and is read as it is;
// - the counts of all its categories together exceed kMaxObjects;
// - a category's count is more than the cells it lists, or a cell it places (one of the first
//   count) is off the board.
// The level tool checks a level by the same rules (FindFault), so the two never disagree.
class LevelLoader final : public engine::Component {
  public:
    // Widest and tallest board, in cells; the shipped boards stay within 20 x 12.
    static constexpr std::int32_t kMaxBoardSide = 64;
    // Most objects in one level, over all its categories.
    static constexpr std::int32_t kMaxObjects = 4096;

    // A level that cannot be loaded: the resource is missing or not text, or its content is not
    // a readable level or goes past a limit above. what() names the resource and, where known,
    // the line and column.
    class LoadError final : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    // The first rule above that a level breaks: the reason, as the refusal gives it, and the
    // item that breaks it (a category and a cell by their positions in the level's lists).
    struct Fault final {
        enum class Part { Columns, Rows, StartX, StartY, Count, CellX, CellY };
        std::string reason;
        Part part = Part::Columns;
        std::size_t category = 0;
        std::size_t cell = 0;
    };
    static std::optional<Fault> FindFault(const LevelController::Level& level);

    // The level file is what the game plays; the pack row keeps copies of its board size,
    // start, time limit, treasure target and tutorial key. None when they agree, else one line
    // naming each difference, such as "treasures 1 in the file, 3 in the pack row".
    static std::optional<std::string> PackRowMismatch(const LevelController::Level& file,
                                                      const LevelController::Level& row);

    // Scene settings
    // The folder of the level files as authored; "Assets/Resources/" is cut off to make the
    // resource path.
    std::string m_levelsPath = "Assets/Resources/Levels/";
    std::string m_levelFilePrefix = "level";
    // When set, every load writes the level's description to the log.
    bool debugEnabled = true;

    // The loader in the scene, found on first use and remembered while it lives. Throws
    // std::runtime_error when the scene has none.
    static LevelLoader& Instance();

    // A new record read from resource Levels/level_<packID>_<levelID> (with the default
    // settings) on every call, never cached. Throws LoadError.
    LevelController::Level LoadLevel(int packID, int levelID) const;
    // The resource LoadLevel reads, such as "Levels/level_0_3".
    std::string ResourcePath(int packID, int levelID) const;

    // Reads a level file's text; source names it in error messages. A leading byte order mark
    // and an XML declaration are accepted, namespace declarations and anything else the format
    // does not name are skipped. Throws LoadError, also for a level past the limits above.
    static LevelController::Level ParseLevel(std::string_view text, std::string_view source);
    // The level's summary as logged after a load, one "\n"-terminated line per item: matrix
    // size, player start, time, tutorial key (empty line for none), number of categories, then
    // per category "  <type>", "  <count>" and "    (x, y)" per cell.
    static std::string DescribeLevel(const LevelController::Level& level);

  private:
    // The file name as authored: levels path + prefix + "_<pack>_<level>.xml".
    std::string GetFileName(int packID, int levelID) const;
};
