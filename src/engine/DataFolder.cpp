#include "engine/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path& ChosenFolder() {
    static std::filesystem::path folder;
    return folder;
}

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    return ChosenFolder().empty() ? Default() : ChosenFolder();
}

void DataFolder::SetPath(const std::filesystem::path& folder) {
    ChosenFolder() = folder;
}

std::filesystem::path DataFolder::Default() {
    if (const char* dir = NonEmptyEnv("MEADOWDASH_DATA_DIR")) {
        return dir;
    }
    // The base directory rules say a relative XDG path is invalid and must be ignored.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME");
        xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "meadowdash";
    }
    if (const char* home = NonEmptyEnv("HOME")) {
        return std::filesystem::path(home) / ".local" / "share" / "meadowdash";
    }
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    return (error ? std::filesystem::path("/tmp") : temporary) / "meadowdash";
}

}  // namespace engine
