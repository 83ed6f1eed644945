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
    // A --record file must be able to go where it is named: in a folder that exists, not over
    // a folder. Whether it can be written is known only at the end, which reports it.
    static void Recording(const CommandLine& options);
    // Points the engine at the resource and data folders. A --resources folder must exist.
    static void UseFolders(const CommandLine& options, const char* argv0);
    // Loads the level the options open, if any, from the resources in use: a level file that
    // is missing or unreadable is refused here rather than leaving an empty board.
    static void Level(const CommandLine& options);
};
