/*
 * Picks the game's folder by trying three environment variables in turn and returning at the first
 * usable one.
 */
#include "engine/XdgFolder.h"

#include <cstdlib>

namespace engine {

namespace {

// A variable set to an empty string counts as unset.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::filesystem::path XdgFolder::Find(const char* overrideVariable, const char* xdgVariable,
                                      const std::filesystem::path& homeRelative) {
    // The override is taken as it stands: it may be relative, and no folder name is appended.
    if (const char* dir = NonEmptyEnv(overrideVariable)) {
        return dir;
    }
    if (const char* xdg = NonEmptyEnv(xdgVariable);
        xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "meadowdash";
    }
    if (const char* home = NonEmptyEnv("HOME")) {
        return std::filesystem::path(home) / homeRelative / "meadowdash";
    }
    return {};
}

}  // namespace engine
