#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/LevelController.h"

// A level as text for people: a map of the board with one character per cell, a legend, and
// the loader's own description of the record. The same characters are read back by
// LevelMapReader.
class LevelPrinter final {
  public:
    LevelPrinter() = delete;

    static constexpr char kFree = '.';
    static constexpr char kStart = 'R';
    // A cell holding more than one object, or an object on the start cell.
    static constexpr char kShared = '*';
    // Boards wider or taller than this are described but not drawn.
    static constexpr int kMaxDrawnSide = 1024;

    // Treasure 'T', Carrot 'c', Meat 'm', Boots 'b', Cave 'C', Trees '#', Rocks 'o', wolves
    // '1', '2' and '3' from easy to hard.
    static char Symbol(LevelController::GridObjectType type);
    static std::optional<LevelController::GridObjectType> TypeOfSymbol(char symbol);

    // The board's rows from the top one (the highest row number) down, each labelled with its
    // row number, framed, with a column ruler below; then a line per object placed off the
    // board. Only the objects level setup places are shown.
    static std::string Map(const LevelController::Level& level);
    // A headline naming the level, the map, the legend, a blank line and
    // LevelLoader::DescribeLevel.
    static std::string Print(const LevelController::Level& level, std::string_view name);
};
