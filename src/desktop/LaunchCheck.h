#pragma once

#include <cstdint>
#include <optional>

#include "desktop/CommandLine.h"
#include "desktop/InputScript.h"

// What the command line names from outside (folders, the input script, the level), checked
// before any frame runs. Each throws StartupError (bad input) with a one-line message.
class LaunchCheck final {
  public:
    LaunchCheck() = delete;

    // The input script the options name, read and checked; none when they name none.
    static std::optional<InputScript> Script(const CommandLine& options);
    // The seed the run plays with: --seed, else the script's seed line, else a fresh draw.
    static std::uint32_t Seed(const CommandLine& options, const std::optional<InputScript>& script);
    // The --record and --screenshot files must be able to go where they are named: a regular
    // file or a new name, in a folder that takes a new file. Anything else is known before the
    // first frame rather than after the whole run.
    static void Outputs(const CommandLine& options);
    // Points the engine at the resource and data folders. A resource folder the user names
    // (--resources, else MEADOWDASH_RESOURCES) must hold the game's levels and languages; a
    // saved-data file that is not a regular file is refused.
    static void UseFolders(const CommandLine& options, const char* argv0);
    // Loads the level the options open, if any, from the resources in use: a level file that
    // is missing or unreadable is refused here rather than leaving an empty board.
    static void Level(const CommandLine& options);
};
