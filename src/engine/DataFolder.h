#pragma once

#include <filesystem>

namespace engine {

// The folder where the game keeps what it writes (the preference store, saved pictures).
class DataFolder final {
  public:
    DataFolder() = delete;

    // The folder in use: the one given to SetPath (the --data-dir option), else Default().
    static std::filesystem::path Path();
    static void SetPath(const std::filesystem::path& folder);

    // MEADOWDASH_DATA_DIR if set, else $XDG_DATA_HOME/meadowdash when XDG_DATA_HOME is an
    // absolute path, else $HOME/.local/share/meadowdash, else a "meadowdash" folder in the
    // system's temporary folder. Read from the environment on every call; creates nothing.
    static std::filesystem::path Default();
};

}  // namespace engine
