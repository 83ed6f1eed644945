/*
 * Turns a level into indented XML text. A small line builder keeps the nesting depth, and the
 * writer walks the level through it in a fixed order: size, start, time, tutorial key, then the
 * categories with their cells. Type names are checked before the first line is built, so a bad
 * type ends in an exception and no text. Writing a file builds the whole text first, so such a
 * level never reaches the file step.
 */
#include "levelgen/LevelWriter.h"

#include <stdexcept>
#include <utility>

#include "engine/AtomicFile.h"
#include "engine/DecimalText.h"

namespace {

using Level = LevelController::Level;
using ObjectCache = LevelController::ObjectCache;

// Text content only: quotes need no escape outside attributes.
std::string Escaped(const std::string& text) {
    // Building a new string character by character keeps the ampersands of the added escapes from
    // being escaped again.
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Each Open needs a Close with the same name, which nothing here checks; one Close too many would
// make the depth negative, and the indent's cast would turn that into a huge length. Names and
// attributes go out unescaped, just Leaf escapes its text.
class XmlLines final {
  public:
    // The attributes must bring their own leading space. The depth rises after the line is written
    // and Close lowers it before, which puts both tags in the same column.
    void Open(const std::string& name, const std::string& attributes = {}) {
        Line("<" + name + attributes + ">");
        ++m_depth;
    }
    void Close(const std::string& name) {
        --m_depth;
        Line("</" + name + ">");
    }
    // Empty text becomes a self-closing tag, the form Write also uses for empty lists.
    void Leaf(const std::string& name, const std::string& text) {
        if (text.empty()) {
            Empty(name);
        } else {
            Line("<" + name + ">" + Escaped(text) + "</" + name + ">");
        }
    }
    void Empty(const std::string& name) { Line("<" + name + " />"); }
    void Cell(const std::string& name, const CellIndex& cell) {
        Open(name);
        Leaf("x", std::to_string(cell.x));
        Leaf("y", std::to_string(cell.y));
        Close(name);
    }
    void Line(const std::string& text) {
        // The break goes before each line but the first, so the finished text has none at its end.
        if (!m_text.empty()) {
            m_text += '\n';
        }
        m_text.append(static_cast<std::size_t>(m_depth) * 2, ' ');
        m_text += text;
    }
    // Moves the text out, so this must be the last call.
    std::string Take() { return std::move(m_text); }

  private:
    std::string m_text;
    int m_depth = 0;
};

}  // namespace

// Changes just the exponent's letter, so "1e-05" becomes "1E-05". LevelPrinter's headline uses
// this too and so shows the time as the file has it.
std::string LevelWriter::FormatTime(float seconds) {
    std::string text = engine::DecimalText::Shortest(seconds);
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

std::string LevelWriter::Write(const Level& level) {
    // A type passes if its name leads back to a type; a name that does not could not be read from
    // the file again.
    for (const ObjectCache& category : level.ObjectsList()) {
        if (!LevelController::GridObjectTypeFromName(
                LevelController::GridObjectTypeName(category.type))) {
            throw std::invalid_argument("A category's type is outside GridObjectType");
        }
    }
    XmlLines xml;
    xml.Line(R"(<?xml version="1.0" encoding="utf-8"?>)");
    xml.Open("Level", R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")"
                      R"( xmlns:xsd="http://www.w3.org/2001/XMLSchema")");
    xml.Cell("MatrixSize", level.MatrixSize());
    xml.Cell("PlayerStart", level.PlayerStart());
    xml.Leaf("Time", FormatTime(level.Time()));
    // A key that is present but empty still gets its tag, while an absent one gets none, so the
    // two stay distinct in the text.
    if (level.TutorialTextKey()) {
        xml.Leaf("TutorialTextKey", *level.TutorialTextKey());
    }
    if (level.ObjectsList().empty()) {
        xml.Empty("ObjectsList");
    } else {
        xml.Open("ObjectsList");
        for (const ObjectCache& category : level.ObjectsList()) {
            xml.Open("ObjectCache");
            xml.Leaf("type", LevelController::GridObjectTypeName(category.type));
            // The stored count is written, not the number of cells, so a level where the two
            // differ keeps that difference for LevelValidator to report.
            xml.Leaf("count", std::to_string(category.count));
            if (category.CachedPositions().empty()) {
                xml.Empty("CachedPositions");
            } else {
                xml.Open("CachedPositions");
                for (const CellIndex& cell : category.CachedPositions()) {
                    xml.Cell("Vector2Int", cell);
                }
                xml.Close("CachedPositions");
            }
            xml.Close("ObjectCache");
        }
        xml.Close("ObjectsList");
    }
    xml.Close("Level");
    return xml.Take();
}

void LevelWriter::WriteFile(const std::filesystem::path& path, const Level& level) {
    engine::AtomicFile::Write(path, Write(level));
}
