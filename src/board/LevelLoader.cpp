/*
 * Turns the XML text of a level into a Level record and refuses text that is malformed or breaks a
 * board limit. LoadLevel builds a resource path, fetches the text and hands it to ParseLevel,
 * which drops a byte order mark and runs a LevelReader. The reader checks the encoding, has
 * pugixml build a tree, and copies values out while keeping the byte offset of each. FindFault
 * then judges the finished record, and the part and indexes of its fault lead back to an offset,
 * reported as line and column. Comparing and describing levels work on finished records and check
 * no limits.
 */
#include "board/LevelLoader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/DecimalText.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/SceneInstance.h"

namespace {

using Level = LevelController::Level;
using ObjectCache = LevelController::ObjectCache;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Trim strips just these four characters. Others, such as a form feed, stay in the text and make a
// number unreadable.
constexpr std::string_view kXmlWhitespace = " \t\r\n";

// One left-to-right pass, so that a removal never forms a new match that is removed as well.
std::string RemoveAll(std::string_view text, std::string_view part) {
    std::string result;
    std::size_t from = 0;
    // Copies the text before each match and resumes behind it: "aabb" without "ab" gives "ab",
    // which stays. The part must not be empty, because the search would then find it at the same
    // place forever.
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, from)) {
        result.append(text.substr(from, at - from));
        from = at + part.size();
    }
    result.append(text.substr(from));
    return result;
}

std::string FormatCell(const CellIndex& cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

std::string FormatFloat(float value) {
    return engine::DecimalText::Shortest(value);
}

// The result points into the caller's characters, so it may be used only while they live. Text of
// nothing but whitespace gives an empty view.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kXmlWhitespace);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(kXmlWhitespace);
    return text.substr(first, last - first + 1);
}

// A leading "+" is allowed by the format but not by the number readers.
std::string_view DropPlus(std::string_view text) {
    // The second character is checked so that "+-5" is not cut to "-5" and accepted. A lone "+" is
    // left alone and fails as a number in ParseInt.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = DropPlus(Trim(text));
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "12px" stops early and is refused, as is "1 2". A value
    // beyond 32 bits, such as 2147483648, comes back as an error rather than wrapped.
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    const std::optional<double> value = engine::DecimalText::Parse(DropPlus(Trim(text)));
    if (!value) {
        return std::nullopt;
    }
    const auto single = static_cast<float>(*value);
    // Narrowing can overflow: 1e39 is a finite double but lies beyond the largest float, about
    // 3.4e38, and turns into infinity. Testing after the cast catches this as well as a value that
    // was not finite before.
    if (!std::isfinite(single)) {
        return std::nullopt;
    }
    return single;
}

// Offset of the first byte that is not part of well-formed UTF-8 text (NUL included), or npos.
std::size_t FindInvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead == 0) {
            return i;
        }
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The leading one bits of the first byte give the length of the sequence, and its
        // remaining low bits start the code point. For the bytes C3 A9 the length is 2 and the
        // code starts as 3; the second byte adds 0x29, so (3 << 6) | 0x29 = 0xE9.
        if ((lead & 0xE0U) == 0xC0U) {
            length = 2;
            code = lead & 0x1FU;
        } else if ((lead & 0xF0U) == 0xE0U) {
            length = 3;
            code = lead & 0x0FU;
        } else if ((lead & 0xF8U) == 0xF0U) {
            length = 4;
            code = lead & 0x07U;
        } else {
            // Reached by a continuation byte (80 to BF) with no lead before it, and by F8 to FF,
            // which start no sequence.
            return i;
        }
        // Must come before the loop below, which reads up to length - 1 bytes past the lead. A
        // sequence cut off by the end of the text is reported at its lead byte.
        if (i + length > text.size()) {
            return i;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0U) != 0x80U) {
                return i;
            }
            code = (code << 6U) | (next & 0x3FU);
        }
        // Indexed by sequence length: the smallest code point that needs that many bytes. It
        // refuses overlong forms, such as C0 80, which decodes to 0 although two bytes must give
        // at least 0x80. The first two entries only fill the places of lengths 0 and 1, which do
        // not get here.
        constexpr std::array<std::uint32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

using Fault = LevelLoader::Fault;

// The indexes stay 0 for faults of the board or the start, and FaultOffset does not read them for
// those parts.
Fault MakeFault(std::string reason, Fault::Part part, std::size_t category = 0,
                std::size_t cell = 0) {
    return {std::move(reason), part, category, cell};
}

// Both limits are themselves allowed: sides of 1 and of kMaxBoardSide pass.
std::optional<Fault> SideFault(std::int32_t side, Fault::Part part) {
    const std::string board = "the board is " + std::to_string(side) + " " +
                              (part == Fault::Part::Columns ? "columns wide" : "rows tall");
    if (side < 1) {
        return MakeFault(board + ", less than 1", part);
    }
    if (side > LevelLoader::kMaxBoardSide) {
        return MakeFault(
            board + ", more than the " + std::to_string(LevelLoader::kMaxBoardSide) + " allowed",
            part);
    }
    return std::nullopt;
}

std::string BoardName(const CellIndex& size) {
    return "the " + std::to_string(size.x) + " x " + std::to_string(size.y) + " board";
}

// Which of x and y takes a cell off the board; none when it is on it.
std::optional<bool> OffInY(const CellIndex& cell, const CellIndex& size) {
    if (cell.x < 0 || cell.x >= size.x) {
        return false;
    }
    if (cell.y < 0 || cell.y >= size.y) {
        return true;
    }
    return std::nullopt;
}

// Level setup creates one object per count, so the counts bound its work; each object stands
// on one of the category's first count cells, which must be the board's.
std::optional<Fault> CategoryFault(const Level& level, std::size_t i, std::int64_t& total) {
    const ObjectCache& category = level.ObjectsList()[i];
    const CellIndex size = level.MatrixSize();
    // Relies on FindFault having checked both sides first: at no more than 64 each, the product is
    // at most 4096 and cannot overflow. A 20 x 12 board has 239 free cells, a 1 x 1 board none.
    const std::int32_t freeCells = size.x * size.y - 1;
    const std::int32_t count = category.count;
    const std::string counted = "a count of " + std::to_string(count);
    if (count > freeCells) {
        return MakeFault(
            counted + " is more than the " + std::to_string(freeCells) + " free cells of the board",
            Fault::Part::Count, i);
    }
    // A negative count creates nothing, so it lends nothing to the others either.
    total += std::max(count, 0);
    if (total > LevelLoader::kMaxObjects) {
        return MakeFault(counted + " brings the level to " + std::to_string(total) +
                             " objects, more than the " + std::to_string(LevelLoader::kMaxObjects) +
                             " allowed",
                         Fault::Part::Count, i);
    }
    const std::vector<CellIndex>& cells = category.CachedPositions();
    const std::string name = LevelController::GridObjectTypeName(category.type);
    // The count is raised to 0 before the cast, since a negative one would become a huge unsigned
    // number and be refused here. Passing this test also keeps cells[j] in range in the loop
    // below.
    if (static_cast<std::size_t>(std::max(count, 0)) > cells.size()) {
        return MakeFault("category " + std::to_string(i) + " (" + name + ") has count " +
                             std::to_string(count) + " but only " + std::to_string(cells.size()) +
                             (cells.size() == 1 ? " cell" : " cells"),
                         Fault::Part::Count, i);
    }
    // Cells listed beyond the count are not looked at, so a level may list spare ones that lie off
    // the board.
    for (std::size_t j = 0; j < static_cast<std::size_t>(std::max(count, 0)); ++j) {
        if (const std::optional<bool> inY = OffInY(cells[j], size)) {
            return MakeFault(name + " at " + FormatCell(cells[j]) + " is off " + BoardName(size),
                             *inY ? Fault::Part::CellY : Fault::Part::CellX, i, j);
        }
    }
    return std::nullopt;
}

std::string Compared(const std::string& what, const std::string& file, const std::string& row) {
    return what + " " + file + " in the file, " + row + " in the pack row";
}

// The quotes keep an empty key, shown as '', and a key spelled none apart from an absent key.
std::string KeyText(const std::optional<std::string>& key) {
    return key ? "'" + *key + "'" : std::string("none");
}

// Turns a pugixml document into a Level, failing with the position of the offending text.
class LevelReader final {
  public:
    LevelReader(std::string_view text, std::string_view source) : m_text(text), m_source(source) {}

    Level Read() {
        // Comes before parsing because pugixml does not reject malformed UTF-8 itself. Everything
        // ahead of the reported byte is well-formed, so the column count in Position holds.
        if (const std::size_t bad = FindInvalidUtf8(m_text); bad != std::string_view::npos) {
            Fail(static_cast<std::ptrdiff_t>(bad), "not UTF-8 text");
        }
        pugi::xml_document document;
        // Naming the encoding stops pugixml from guessing and converting, so its offsets are byte
        // offsets into m_text. load_buffer works on its own copy, which leaves m_text unchanged
        // for Position.
        const pugi::xml_parse_result parsed = document.load_buffer(
            m_text.data(), m_text.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed) {
            Fail(parsed.offset, parsed.description());
        }
        pugi::xml_node root;
        for (const pugi::xml_node node : document.children()) {
            if (node.type() == pugi::node_element) {
                if (root) {
                    Fail(ElementOffset(node), "more than one root element");
                }
                root = node;
            } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
                Fail(node.offset_debug(), "text outside the root element");
            }
        }
        if (!root) {
            // A negative offset makes Fail leave the position out of the message.
            Fail(-1, "no root element");
        }
        if (Name(root) != "Level") {
            Fail(ElementOffset(root),
                 "the root element is <" + std::string(Name(root)) + ">, not <Level>");
        }
        return ReadLevel(root);
    }

  private:
    // Wrapping the name in a string_view makes == compare characters instead of pointers. The view
    // is good only while the document in Read lives.
    static std::string_view Name(const pugi::xml_node& node) { return node.name(); }

    // pugixml points at an element's name; the '<' before it reads better in a position.
    static std::ptrdiff_t ElementOffset(const pugi::xml_node& node) {
        const std::ptrdiff_t offset = node.offset_debug();
        // An offset of 0 or -1 is passed on as it is, so that an unknown position stays -1.
        return offset > 0 ? offset - 1 : offset;
    }

    // The nodes are light handles into the document, not copies of its content, and must not
    // outlive it.
    static std::vector<pugi::xml_node> Elements(const pugi::xml_node& parent) {
        std::vector<pugi::xml_node> elements;
        for (const pugi::xml_node node : parent.children()) {
            if (node.type() == pugi::node_element) {
                elements.push_back(node);
            }
        }
        return elements;
    }

    // The element's own text, its text and CDATA children joined; nested elements are skipped.
    static std::string Text(const pugi::xml_node& element) {
        // An element holding "1" followed by a CDATA section with "2" reads as "12". One without
        // text gives an empty string, which ReadInt refuses.
        std::string text;
        for (const pugi::xml_node node : element.children()) {
            if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
                text += node.value();
            }
        }
        return text;
    }

    // Points at the first piece of text, or at the element's tag when it has none, so an empty
    // element still gets a position.
    static std::ptrdiff_t TextOffset(const pugi::xml_node& element) {
        for (const pugi::xml_node node : element.children()) {
            if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
                return node.offset_debug();
            }
        }
        return ElementOffset(element);
    }

    // Since this does not return, callers can use a checked optional right after it without
    // another branch.
    [[noreturn]] void Fail(std::ptrdiff_t offset, const std::string& reason) const {
        std::string message = "Level file " + std::string(m_source) + " is unreadable";
        // The sign is tested before the cast to unsigned. An offset equal to the size is valid: it
        // is the end of the text, where an unclosed element may be noticed.
        if (offset >= 0 && static_cast<std::size_t>(offset) <= m_text.size()) {
            message += " at " + Position(static_cast<std::size_t>(offset));
        }
        throw LevelLoader::LoadError(message + ": " + reason);
    }

    // "line L, column C", both from 1; columns count characters, not bytes.
    std::string Position(std::size_t offset) const {
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < offset; ++i) {
            const auto byte = static_cast<unsigned char>(m_text[i]);
            if (byte == '\n') {
                ++line;
                column = 1;
            } else if ((byte & 0xC0U) != 0x80U) {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    std::int32_t ReadInt(const pugi::xml_node& element) const {
        const std::string text = Text(element);
        const std::optional<std::int32_t> value = ParseInt(text);
        if (!value) {
            Fail(TextOffset(element),
                 "'" + text + "' in <" + std::string(Name(element)) + "> is not a whole number");
        }
        return *value;
    }

    // A cell and where its x and y were written; the element's own position for an absent one.
    struct LocatedCell {
        CellIndex cell{0, 0};
        std::ptrdiff_t xAt = -1;
        std::ptrdiff_t yAt = -1;
    };

    // Children with other names are skipped, and of a repeated x or y the last one counts. A
    // missing coordinate stays 0 and is located at the element itself, so a cell with only an x of
    // 3 is (3, 0).
    LocatedCell ReadCell(const pugi::xml_node& element) const {
        LocatedCell located{{0, 0}, ElementOffset(element), ElementOffset(element)};
        for (const pugi::xml_node& child : Elements(element)) {
            if (Name(child) == "x") {
                located.cell.x = ReadInt(child);
                located.xAt = TextOffset(child);
            } else if (Name(child) == "y") {
                located.cell.y = ReadInt(child);
                located.yAt = TextOffset(child);
            }
        }
        return located;
    }

    // The list of located cells runs parallel to the category's CachedPositions, index for index.
    // FaultOffset depends on that to find the cell a fault names.
    struct LocatedCategory {
        ObjectCache category;
        std::ptrdiff_t countAt = -1;
        std::vector<LocatedCell> cells;
    };

    LocatedCategory ReadCategory(const pugi::xml_node& element) const {
        LocatedCategory located{{}, ElementOffset(element), {}};
        ObjectCache& category = located.category;
        for (const pugi::xml_node& child : Elements(element)) {
            const std::string_view name = Name(child);
            if (name == "type") {
                const std::string text = Text(child);
                // Unlike the numbers, the type name is handed over as written, without trimming.
                const auto type = LevelController::GridObjectTypeFromName(text);
                if (!type) {
                    Fail(TextOffset(child), "'" + text + "' in <type> is not an object type");
                }
                category.type = *type;
            } else if (name == "count") {
                category.count = ReadInt(child);
                located.countAt = TextOffset(child);
            } else if (name == "CachedPositions") {
                for (const pugi::xml_node& cell : Elements(child)) {
                    if (Name(cell) == "Vector2Int") {
                        // These two additions belong together; a cell added to one list alone
                        // would shift the positions of later faults.
                        located.cells.push_back(ReadCell(cell));
                        category.CachedPositions().push_back(located.cells.back().cell);
                    }
                }
            }
        }
        return located;
    }

    Level ReadLevel(const pugi::xml_node& root) const {
        Level level;
        // The default board is within the limits, so its position is never needed.
        LocatedCell size;
        // When the file gives no start, a fault in the level's default one is reported at the root
        // element.
        LocatedCell start{{0, 0}, ElementOffset(root), ElementOffset(root)};
        std::vector<LocatedCategory> categories;
        for (const pugi::xml_node& child : Elements(root)) {
            const std::string_view name = Name(child);
            if (name == "MatrixSize") {
                // A size with one side missing reads that side as 0, so it is refused below
                // instead of falling back to the default.
                size = ReadCell(child);
                level.SetMatrixSize(size.cell);
            } else if (name == "PlayerStart") {
                start = ReadCell(child);
                level.SetPlayerStart(start.cell);
            } else if (name == "Time") {
                const std::string text = Text(child);
                const std::optional<float> time = ParseFloat(text);
                if (!time) {
                    Fail(TextOffset(child), "'" + text + "' in <Time> is not a number");
                }
                level.SetTime(*time);
            } else if (name == "TutorialTextKey") {
                level.SetTutorialTextKey(Text(child));
            } else if (name == "ObjectsList") {
                for (const pugi::xml_node& category : Elements(child)) {
                    if (Name(category) == "ObjectCache") {
                        // Both lists grow in the same step because a fault's category index, taken
                        // from ObjectsList, is used to look in this one.
                        categories.push_back(ReadCategory(category));
                        level.ObjectsList().push_back(categories.back().category);
                    }
                }
            }
        }
        // Waits until all children are read: they may come in any order, so the start or the
        // objects can precede the board size they are checked against.
        if (const std::optional<LevelLoader::Fault> fault = LevelLoader::FindFault(level)) {
            Fail(FaultOffset(*fault, size, start, categories), fault->reason);
        }
        return level;
    }

    static std::ptrdiff_t FaultOffset(const LevelLoader::Fault& fault, const LocatedCell& size,
                                      const LocatedCell& start,
                                      const std::vector<LocatedCategory>& categories) {
        using Part = LevelLoader::Fault::Part;
        switch (fault.part) {
            case Part::Columns:
                return size.xAt;
            case Part::Rows:
                return size.yAt;
            case Part::StartX:
                return start.xAt;
            case Part::StartY:
                return start.yAt;
            case Part::Count:
                return categories[fault.category].countAt;
            case Part::CellX:
                return categories[fault.category].cells[fault.cell].xAt;
            case Part::CellY:
                return categories[fault.category].cells[fault.cell].yAt;
        }
        // The switch covers each Part, so this is reached only by a value outside the enum; the
        // message then has no position.
        return -1;
    }

    // Views, so the caller's text and source must outlive the reader. Offsets count from the start
    // of this text, after ParseLevel has removed a byte order mark.
    std::string_view m_text;
    std::string_view m_source;
};

}  // namespace

std::optional<LevelLoader::Fault> LevelLoader::FindFault(const LevelController::Level& level) {
    const CellIndex size = level.MatrixSize();
    // The sides must be checked before the categories, whose check multiplies them. The first
    // fault ends the search, so a level with several shows them one at a time.
    if (auto fault = SideFault(size.x, Fault::Part::Columns)) {
        return fault;
    }
    if (auto fault = SideFault(size.y, Fault::Part::Rows)) {
        return fault;
    }
    if (const std::optional<bool> inY = OffInY(level.PlayerStart(), size)) {
        return MakeFault(
            "the rabbit's start " + FormatCell(level.PlayerStart()) + " is off " + BoardName(size),
            *inY ? Fault::Part::StartY : Fault::Part::StartX);
    }
    std::int64_t total = 0;
    for (std::size_t i = 0; i < level.ObjectsList().size(); ++i) {
        if (auto fault = CategoryFault(level, i, total)) {
            return fault;
        }
    }
    return std::nullopt;
}

std::optional<std::string> LevelLoader::PackRowMismatch(const LevelController::Level& file,
                                                        const LevelController::Level& row) {
    std::vector<std::string> differences;
    if (file.MatrixSize() != row.MatrixSize()) {
        differences.push_back(
            Compared("board", FormatCell(file.MatrixSize()), FormatCell(row.MatrixSize())));
    }
    if (file.PlayerStart() != row.PlayerStart()) {
        differences.push_back(
            Compared("start", FormatCell(file.PlayerStart()), FormatCell(row.PlayerStart())));
    }
    // Compared exactly, without a tolerance, so the smallest difference between the two floats is
    // reported.
    if (file.Time() != row.Time()) {
        differences.push_back(
            Compared("time", FormatFloat(file.Time()) + " s", FormatFloat(row.Time()) + " s"));
    }
    const std::int32_t fileTreasures =
        file.GetObjectsCount(LevelController::GridObjectType::Treasure);
    const std::int32_t rowTreasures =
        row.GetObjectsCount(LevelController::GridObjectType::Treasure);
    if (fileTreasures != rowTreasures) {
        differences.push_back(
            Compared("treasures", std::to_string(fileTreasures), std::to_string(rowTreasures)));
    }
    if (file.TutorialTextKey() != row.TutorialTextKey()) {
        differences.push_back(Compared("tutorial key", KeyText(file.TutorialTextKey()),
                                       KeyText(row.TutorialTextKey())));
    }
    if (differences.empty()) {
        return std::nullopt;
    }
    // Joins the differences in the order tested, as in "board (8, 8) in the file, (8, 9) in the
    // pack row; treasures 1 in the file, 3 in the pack row".
    std::string line = differences.front();
    for (std::size_t i = 1; i < differences.size(); ++i) {
        line += "; " + differences[i];
    }
    return line;
}

LevelLoader& LevelLoader::Instance() {
    return engine::SceneInstance<LevelLoader>::Require("No LevelLoader in the scene");
}

// No separator is put between folder and prefix, so m_levelsPath must end with a slash. With the
// default settings, pack 0 and level 3 give "Assets/Resources/Levels/level_0_3.xml".
std::string LevelLoader::GetFileName(int packID, int levelID) const {
    return m_levelsPath + m_levelFilePrefix + "_" + std::to_string(packID) + "_" +
           std::to_string(levelID) + ".xml";
}

// Both pieces are cut wherever they occur, not just at the ends, so a folder name containing
// ".xml" loses it too.
std::string LevelLoader::ResourcePath(int packID, int levelID) const {
    return RemoveAll(RemoveAll(GetFileName(packID, levelID), "Assets/Resources/"), ".xml");
}

LevelController::Level LevelLoader::LoadLevel(int packID, int levelID) const {
    const std::string resourcePath = ResourcePath(packID, levelID);
    const std::optional<std::string> text = engine::Resources::LoadText(resourcePath);
    if (!text) {
        throw LoadError("Level resource " + resourcePath + " was not found");
    }
    // The resource path doubles as the source name, so a parse error says which level it concerns.
    Level level = ParseLevel(*text, resourcePath);
    if (debugEnabled) {
        engine::Log::Info("Loaded level from file " + resourcePath + ". Output: \n" +
                          DescribeLevel(level));
    }
    return level;
}

LevelController::Level LevelLoader::ParseLevel(std::string_view text, std::string_view source) {
    // Removed before the reader counts positions; otherwise the mark would count as a character
    // and shift the columns of the first line by one.
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    return LevelReader(text, source).Read();
}

std::string LevelLoader::DescribeLevel(const LevelController::Level& level) {
    std::string description;
    const auto line = [&description](const std::string& text) {
        description += text;
        description += '\n';
    };
    line(FormatCell(level.MatrixSize()));
    line(FormatCell(level.PlayerStart()));
    line(FormatFloat(level.Time()));
    line(level.TutorialTextKey().value_or(""));
    line(std::to_string(level.ObjectsList().size()));
    for (const ObjectCache& category : level.ObjectsList()) {
        line("  " + LevelController::GridObjectTypeName(category.type));
        line("  " + std::to_string(category.count));
        // Lists all the category's cells, including any beyond its count, so there can be more
        // cell lines than objects placed.
        for (const CellIndex& cell : category.CachedPositions()) {
            line("    " + FormatCell(cell));
        }
    }
    return description;
}
