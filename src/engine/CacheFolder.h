#pragma once

#include <filesystem>

namespace engine {

// The folder for files the game can make again at any time (drawn art, synthesized sounds):
// deleting it loses nothing but the time to remake them.
class CacheFolder final {
  public:
    CacheFolder() = delete;

    // MEADOWDASH_CACHE_DIR if set, else $XDG_CACHE_HOME/meadowdash when XDG_CACHE_HOME is an
    // absolute path, else $HOME/.cache/meadowdash; empty when none of them is set (no cache).
    // Read from the environment on every call; creates nothing.
    static std::filesystem::path Default();
};

}  // namespace engine
