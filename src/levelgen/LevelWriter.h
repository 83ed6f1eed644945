#pragma once

#include <filesystem>
#include <string>

#include "board/LevelController.h"

// Writes a level the way the game's level files are laid out: an XML declaration, a <Level>
// root with the two XML-schema namespace declarations, every element in the order the loader
// documents, two spaces of indentation per depth, "\n" line ends and no line end after the
// root's closing tag. A level without a tutorial key has no <TutorialTextKey> element; empty
// lists are written as empty elements.
class LevelWriter final {
  public:
    LevelWriter() = delete;

    // Throws std::invalid_argument for a category whose type is outside GridObjectType, which
    // no file could name.
    static std::string Write(const LevelController::Level& level);
    // Replaces the whole file at once (see engine::AtomicFile). Throws std::runtime_error when
    // the file cannot be written.
    static void WriteFile(const std::filesystem::path& path, const LevelController::Level& level);
    // The time as the file holds it: the shortest text that reads back as the same float,
    // with an upper-case exponent where one is needed.
    static std::string FormatTime(float seconds);
};
