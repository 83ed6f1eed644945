#pragma once

#include <filesystem>

namespace engine {

// The folder where the game keeps what it writes (the preference store, saved pictures).
class DataFolder final {
  public:
    DataFolder() = delete;

    // The folder in use: the one given to SetPath (the --data-dir option), else Default();
    // empty when there is none, and nothing is kept beyond the run.
    static std::filesystem::path Path();
    static void SetPath(const std::filesystem::path& folder);

    // MEADOWDASH_DATA_DIR if set, else $XDG_DATA_HOME/meadowdash when XDG_DATA_HOME is an
    // absolute path, else .local/share/meadowdash in the user's home (XdgFolder::Home); empty
    // without one, never a shared folder that another user could fill first. Read from the
    // environment on every call; creates nothing.
    static std::filesystem::path Default();
};

}  // namespace engine
