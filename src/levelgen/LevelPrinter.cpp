/*
 * Draws a level into a grid of characters and wraps it in labels, a frame and rulers. The grid is
 * indexed by board row, bottom row first, and is written out in reverse so that the top row comes
 * first. The start goes in before the objects, and an object landing on an occupied cell turns it
 * into the shared mark. Objects outside the board never touch the grid; they become lines after
 * the map. One table gives the characters for drawing and for reading back.
 */
#include "levelgen/LevelPrinter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/LevelLoader.h"
#include "levelgen/LevelWriter.h"
#include "levelgen/PlacedObject.h"

namespace {

using GridObjectType = LevelController::GridObjectType;

// The characters must differ from each other and from kFree, kStart and kShared, or a drawn map
// could not be read back. If kGridObjectTypeCount grows without a new row here, the array still
// compiles, with a zero-filled last pair, and Symbol gives '?' for the new kind.
constexpr std::array<std::pair<GridObjectType, char>, LevelController::kGridObjectTypeCount>
    kSymbols = {{
        {GridObjectType::Treasure, 'T'},
        {GridObjectType::Carrot, 'c'},
        {GridObjectType::Meat, 'm'},
        {GridObjectType::Boots, 'b'},
        {GridObjectType::Cave, 'C'},
        {GridObjectType::Trees, '#'},
        {GridObjectType::Rocks, 'o'},
        {GridObjectType::Wolf_easy, '1'},
        {GridObjectType::Wolf_medium, '2'},
        {GridObjectType::Wolf_hard, '3'},
    }};

// Typed by hand, so a change to kSymbols or to the header's characters must be made here as well.
constexpr std::string_view kLegend =
    "R rabbit's start  T treasure  c carrot  m meat  b boots  C cave  # trees  o rocks\n"
    "1 easy wolf  2 medium wolf  3 hard wolf  . free  * shared cell\n";

std::string FormatCell(const CellIndex& cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

// Guards the unchecked grid access in Map. A board with a side of 0 or less has no cell that
// passes.
bool OnBoard(const CellIndex& cell, const CellIndex& size) {
    return cell.x >= 0 && cell.y >= 0 && cell.x < size.x && cell.y < size.y;
}

}  // namespace

// The '?' for a value outside the table is no entry of it, so TypeOfSymbol does not take it back.
char LevelPrinter::Symbol(GridObjectType type) {
    for (const auto& [kind, symbol] : kSymbols) {
        if (kind == type) {
            return symbol;
        }
    }
    return '?';
}

// The free, start and shared characters give nothing, as they stand for no kind; LevelMapReader
// tests for the first two itself.
std::optional<GridObjectType> LevelPrinter::TypeOfSymbol(char symbol) {
    for (const auto& [kind, mark] : kSymbols) {
        if (mark == symbol) {
            return kind;
        }
    }
    return std::nullopt;
}

std::string LevelPrinter::Map(const LevelController::Level& level) {
    const CellIndex size = level.MatrixSize();
    // Tested before the grid is made, since the grid takes a byte for every cell. A side of 1024
    // is still drawn, 1025 is not.
    if (size.x > kMaxDrawnSide || size.y > kMaxDrawnSide) {
        return "(a board of " + std::to_string(size.x) + " x " + std::to_string(size.y) +
               " cells is too large to draw)\n";
    }
    // A negative side counts as 0; cast to size_t as it is, it would ask for an enormous string.
    const int columns = std::max(size.x, 0);
    const int rows = std::max(size.y, 0);
    std::vector<std::string> grid(static_cast<std::size_t>(rows),
                                  std::string(static_cast<std::size_t>(columns), kFree));
    // Has no bounds check: call it with cells that passed OnBoard.
    const auto at = [&grid](const CellIndex& cell) -> char& {
        return grid[static_cast<std::size_t>(cell.y)][static_cast<std::size_t>(cell.x)];
    };
    if (OnBoard(level.PlayerStart(), size)) {
        at(level.PlayerStart()) = kStart;
    }
    std::string offBoard;
    for (const PlacedObject& object : PlacedObject::AllOf(level)) {
        if (!OnBoard(object.cell, size)) {
            offBoard += "Off the board: " + LevelController::GridObjectTypeName(object.type) + " " +
                        FormatCell(object.cell) + "\n";
            continue;
        }
        char& cell = at(object.cell);
        // Whatever is there already, the start included, makes the cell shared, and a third object
        // leaves it so.
        cell = cell == kFree ? Symbol(object.type) : kShared;
    }

    // Room for the highest row number: 12 rows end at "11", so labels are 2 wide and row 9 is
    // padded to " 9". The margin adds one for the space before the bar.
    const std::size_t labelWidth = std::to_string(std::max(rows - 1, 0)).size();
    const std::string margin(labelWidth + 1, ' ');
    const std::string frame =
        margin + "+" + std::string(static_cast<std::size_t>(columns), '-') + "+\n";
    std::string text = frame;
    for (int y = rows - 1; y >= 0; --y) {
        std::string label = std::to_string(y);
        label.insert(0, labelWidth - label.size(), ' ');
        text += label + " |" + grid[static_cast<std::size_t>(y)] + "|\n";
    }
    text += frame;
    // Tens above units once the board is wider than ten columns.
    if (columns > 10) {
        std::string tens;
        for (int x = 0; x < columns; ++x) {
            // Marks every tenth column with one digit: column 20 gets '2' above its '0', and
            // column 100 gets '0' again.
            tens += x % 10 == 0 ? static_cast<char>('0' + (x / 10) % 10) : ' ';
        }
        // Column 0 always writes a '0', so there is a character to find and just the trailing
        // spaces go.
        tens.erase(tens.find_last_not_of(' ') + 1);
        text += margin + " " + tens + "\n";
    }
    std::string units;
    for (int x = 0; x < columns; ++x) {
        units += static_cast<char>('0' + x % 10);
    }
    text += margin + " " + units + "\n";
    if (!OnBoard(level.PlayerStart(), size)) {
        // Put in front, so the start's line comes before those of the objects.
        offBoard.insert(0,
                        "Off the board: rabbit's start " + FormatCell(level.PlayerStart()) + "\n");
    }
    return text + offBoard;
}

std::string LevelPrinter::Print(const LevelController::Level& level, std::string_view name) {
    const std::int32_t treasures = level.GetObjectsCount(GridObjectType::Treasure);
    std::string headline =
        std::string(name) + ": " + std::to_string(level.MatrixSize().x) + " x " +
        std::to_string(level.MatrixSize().y) + " cells, start " + FormatCell(level.PlayerStart()) +
        ", " + LevelWriter::FormatTime(level.Time()) + " s, " + std::to_string(treasures) +
        (treasures == 1 ? " treasure" : " treasures");
    if (level.TutorialTextKey()) {
        headline += ", tutorial \"" + *level.TutorialTextKey() + "\"";
    }
    // The map and the legend each end in a line break, so the one added here makes the blank line.
    return headline + "\n" + Map(level) + std::string(kLegend) + "\n" +
           LevelLoader::DescribeLevel(level);
}
