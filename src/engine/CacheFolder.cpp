#include "engine/CacheFolder.h"

#include <cstdlib>

namespace engine {

namespace {

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::filesystem::path CacheFolder::Default() {
    if (const char* dir = NonEmptyEnv("MEADOWDASH_CACHE_DIR")) {
        return dir;
    }
    // The base directory rules say a relative XDG path is invalid and must be ignored.
    if (const char* xdg = NonEmptyEnv("XDG_CACHE_HOME");
        xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "meadowdash";
    }
    if (const char* home = NonEmptyEnv("HOME")) {
        return std::filesystem::path(home) / ".cache" / "meadowdash";
    }
    return {};
}

}  // namespace engine
