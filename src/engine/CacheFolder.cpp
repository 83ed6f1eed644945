/*
 * Picks the cache folder by giving XdgFolder the variable names and fallback to try.
 */
#include "engine/CacheFolder.h"

#include "engine/XdgFolder.h"

namespace engine {

std::filesystem::path CacheFolder::Default() {
    return XdgFolder::Find("MEADOWDASH_CACHE_DIR", "XDG_CACHE_HOME", ".cache");
}

}  // namespace engine
