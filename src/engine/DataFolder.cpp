/*
 * Holds one folder choice for the whole process. While that choice is empty, Path looks up the
 * default again on each call, so passing SetPath an empty path restores the default.
 */
#include "engine/DataFolder.h"

#include "engine/XdgFolder.h"

namespace engine {

namespace {

std::filesystem::path& ChosenFolder() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    return ChosenFolder().empty() ? Default() : ChosenFolder();
}

void DataFolder::SetPath(const std::filesystem::path& folder) {
    ChosenFolder() = folder;
}

std::filesystem::path DataFolder::Default() {
    return XdgFolder::Find("MEADOWDASH_DATA_DIR", "XDG_DATA_HOME",
                           std::filesystem::path(".local") / "share");
}

}  // namespace engine
