#pragma once

#include <filesystem>

namespace engine {

// The game's folder of one kind under the user's base directories, as the freedesktop rules
// place it.
class XdgFolder final {
  public:
    XdgFolder() = delete;

    // $overrideVariable if set; else $xdgVariable/meadowdash when it is an absolute path (the
    // rules say a relative one is invalid and must be ignored); else Home()/homeRelative/
    // meadowdash; empty when there is no home either. Read from the environment on every
    // call; creates nothing.
    // $HOME if set, else the user's home folder from the password database; empty when the
    // user has none there (or it is not an absolute path).
    static std::filesystem::path Home();
    static std::filesystem::path Find(const char* overrideVariable, const char* xdgVariable,
                                      const std::filesystem::path& homeRelative);
};

}  // namespace engine
