/*
 * Picks the folder for written data: an explicit choice wins, otherwise the default is worked out
 * afresh.
 */
#include "engine/DataFolder.h"

#include <system_error>

#include "engine/XdgFolder.h"

namespace engine {

namespace {

// Being local to the function, the path is built on first use, whatever the order of static
// initialisation.
std::filesystem::path& ChosenFolder() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    // An empty path means no choice, so SetPath with one restores the default.
    return ChosenFolder().empty() ? Default() : ChosenFolder();
}

void DataFolder::SetPath(const std::filesystem::path& folder) {
    ChosenFolder() = folder;
}

std::filesystem::path DataFolder::Default() {
    if (std::filesystem::path found = XdgFolder::Find("MEADOWDASH_DATA_DIR", "XDG_DATA_HOME",
                                                      std::filesystem::path(".local") / "share");
        !found.empty()) {
        return found;
    }
    // The error_code overload reports failure without throwing.
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    return (error ? std::filesystem::path("/tmp") : temporary) / "meadowdash";
}

}  // namespace engine
