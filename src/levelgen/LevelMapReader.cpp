/*
 * Reads a drawn map in two steps: a scan that sorts each line into a setting, a board row or
 * something to skip, then a build that turns the collected rows into a level. The scan checks what
 * one line can show, such as its characters and its width against the first row, and its errors
 * carry the line number. Rules about the whole map, a missing time or a second start, wait for the
 * build, whose errors name just the source. Rows are kept as drawn, top first, until the build
 * flips them into board coordinates.
 */
#include "levelgen/LevelMapReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/DecimalText.h"
#include "levelgen/LevelPrinter.h"

namespace {

using Level = LevelController::Level;
using GridObjectType = LevelController::GridObjectType;

// The carriage return is in the set so that a map with Windows line ends reads the same. The
// result is a view into the argument, empty when nothing but space is there.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// An empty text passes too, which lets a board row have no label before its first bar.
bool IsRuler(std::string_view line) {
    return line.find_first_not_of("0123456789 ") == std::string_view::npos;
}

// The length test must come first: front and back need a character, and a lone '+' would otherwise
// match as both ends. "++" counts as a frame of no columns.
bool IsFrame(std::string_view line) {
    return line.size() >= 2 && line.front() == '+' && line.back() == '+' &&
           line.substr(1, line.size() - 2).find_first_not_of('-') == std::string_view::npos;
}

// Good for one Parse: the line number and the rows build up in the members and are not reset.
class MapParser final {
  public:
    MapParser(std::string_view text, std::string_view source) : m_text(text), m_source(source) {}

    Level Parse() {
        std::size_t from = 0;
        // The comparison takes in the end itself, so a text ending in a line break gets one last
        // empty line, which is skipped. The min turns "no more line breaks" into the text's size;
        // without it end + 1 would wrap to 0 and the scan would start over.
        while (from <= m_text.size()) {
            const std::size_t end = std::min(m_text.find('\n', from), m_text.size());
            ++m_line;
            ParseLine(Trim(m_text.substr(from, end - from)));
            from = end + 1;
        }
        return Build();
    }

  private:
    [[noreturn]] void Fail(const std::string& reason) const {
        throw LevelMapReader::MapError("Map " + std::string(m_source) + ", line " +
                                       std::to_string(m_line) + ": " + reason);
    }

    // The order of the tests matters. A '#' in front can only be a comment, since a board row
    // starts with its label or its bar. A line of digits is skipped just after the first row;
    // before it, the line fails as unknown.
    void ParseLine(std::string_view line) {
        if (line.empty() || line.front() == '#' || IsFrame(line) ||
            (IsRuler(line) && !m_rows.empty())) {
            return;
        }
        // The line is already trimmed, so a bare "time" lacks the space looked for here and ends
        // in the failure below. When the setting is given twice, the later line wins.
        if (line.starts_with("time ")) {
            ParseTime(Trim(line.substr(5)));
            return;
        }
        if (line.starts_with("tutorial ")) {
            m_tutorial = std::string(Trim(line.substr(9)));
            return;
        }
        // The first bar opens the row and the last character must be a different bar, which bar +
        // 1 == line.size() rules out when there is just one.
        const std::size_t bar = line.find('|');
        if (bar == std::string_view::npos || line.back() != '|' || bar + 1 == line.size() ||
            !IsRuler(line.substr(0, bar))) {
            Fail("expected \"time\", \"tutorial\" or a board row between '|'");
        }
        // In "3 |..T|" the bar is at 2 and the size is 7, so the row is the 7 - 2 - 2 = 3
        // characters from position 3.
        const std::string_view row = line.substr(bar + 1, line.size() - bar - 2);
        if (!m_rows.empty() && row.size() != m_rows.front().size()) {
            Fail("the row is " + std::to_string(row.size()) + " cells wide, the first is " +
                 std::to_string(m_rows.front().size()));
        }
        // LevelPrinter's '*' is refused here, as it does not tell which objects share the cell.
        for (const char c : row) {
            if (c != LevelPrinter::kFree && c != LevelPrinter::kStart &&
                !LevelPrinter::TypeOfSymbol(c)) {
                Fail(std::string("'") + c + "' is not a cell");
            }
        }
        m_rows.emplace_back(row);
    }

    void ParseTime(std::string_view text) {
        // Through DecimalText: the web's standard library has no floating from_chars.
        const std::optional<double> parsed = engine::DecimalText::Parse(text);
        // The 0.0 is a filler for a failed parse, which the next test turns away.
        const auto seconds = static_cast<float>(parsed.value_or(0.0));
        if (!parsed || !std::isfinite(seconds)) {
            Fail("'" + std::string(text) + "' is not a time in seconds");
        }
        // The range is tested on the float that will be stored, so a tiny positive number that
        // rounds to 0 as a float is refused too.
        if (!(seconds > 0.0F) || seconds > LevelMapReader::kMaxSeconds) {
            Fail("the time must be more than 0 and at most " +
                 std::to_string(static_cast<int>(LevelMapReader::kMaxSeconds)) + " seconds, not " +
                 std::string(text));
        }
        m_time = seconds;
    }

    Level Build() const {
        if (m_rows.empty()) {
            throw LevelMapReader::MapError("Map " + std::string(m_source) + " has no board rows");
        }
        if (!m_time) {
            throw LevelMapReader::MapError("Map " + std::string(m_source) + " has no time");
        }
        // The first row's width serves for the whole board because ParseLine held every later row
        // to it.
        const int rows = static_cast<int>(m_rows.size());
        const int columns = static_cast<int>(m_rows.front().size());
        // One list per kind, indexed by the enum's value, so the kinds' values must run from 0 to
        // below kGridObjectTypeCount.
        std::array<std::vector<CellIndex>, LevelController::kGridObjectTypeCount> cells;
        std::optional<CellIndex> start;
        for (int r = 0; r < rows; ++r) {
            for (int x = 0; x < columns; ++x) {
                const char c = m_rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)];
                // Board rows count up from the bottom: of three drawn rows, r = 0 becomes y = 2
                // and r = 2 becomes y = 0.
                const CellIndex cell{x, rows - 1 - r};
                if (c == LevelPrinter::kStart) {
                    if (start) {
                        throw LevelMapReader::MapError("Map " + std::string(m_source) +
                                                       " has more than one rabbit's start");
                    }
                    start = cell;
                } else if (const auto type = LevelPrinter::TypeOfSymbol(c)) {
                    cells[static_cast<std::size_t>(*type)].push_back(cell);
                }
            }
        }
        if (!start) {
            throw LevelMapReader::MapError("Map " + std::string(m_source) +
                                           " has no rabbit's start");
        }
        Level level;
        level.SetMatrixSize({columns, rows});
        level.SetPlayerStart(*start);
        level.SetTime(*m_time);
        level.SetTutorialTextKey(m_tutorial);
        for (std::size_t type = 0; type < cells.size(); ++type) {
            if (cells[type].empty()) {
                continue;
            }
            LevelController::ObjectCache category;
            category.type = static_cast<GridObjectType>(type);
            category.count = static_cast<std::int32_t>(cells[type].size());
            category.SetCachedPositions(cells[type]);
            level.ObjectsList().push_back(std::move(category));
        }
        return level;
    }

    std::string_view m_text;
    std::string_view m_source;
    // Raised before each line is parsed, so messages count lines from 1.
    int m_line = 0;
    // The cells between the bars, without labels.
    std::vector<std::string> m_rows;
    std::optional<float> m_time;
    std::optional<std::string> m_tutorial;
};

}  // namespace

Level LevelMapReader::Read(std::string_view text, std::string_view source) {
    return MapParser(text, source).Parse();
}
