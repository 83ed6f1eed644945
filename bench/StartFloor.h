#pragma once

// The floor of a start: a process that starts SDL, makes the headless renderer and draws one
// frame from the same draw list the game's first frame made, its pictures uploaded from their
// pixels as the game would upload them. The benchmark writes the frame to a file and runs itself
// as that process (MEADOWDASH_BENCH_START_FLOOR names the file), so both starts pay the same
// process start, program loading and SDL.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace bench_support {

class StartFloor final {
  public:
    static constexpr const char* kEnvironment = "MEADOWDASH_BENCH_START_FLOOR";

    // Writes the main menu's first frame at width x height (drawn by a fresh renderer after one
    // tick, as the game's first frame is) to file; false when it cannot.
    static bool WriteFirstFrame(const std::filesystem::path& file, int width, int height);
    // The floor process's work on the frame in file; false when it cannot be read or drawn.
    static bool DrawFrame(const std::filesystem::path& file);
};

}  // namespace bench_support
