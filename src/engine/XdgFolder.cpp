/*
 * Finds a per-user folder from environment variables, falling back to the home folder. Find tries
 * its sources in order and takes the first usable one; Home asks the password database only when
 * HOME gives nothing.
 */
#include "engine/XdgFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::filesystem::path XdgFolder::Home() {
    if (const char* home = NonEmptyEnv("HOME")) {
        return home;
    }
    // A shared folder such as /tmp would let another user plant or read the saves; the user's
    // own home, as the system knows it, cannot.
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system names no size.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384U);
    passwd entry{};
    passwd* found = nullptr;
    // ERANGE means the buffer was too small. From 16384 bytes it doubles up to six times, to 1
    // MiB, and then gives up with found still null.
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (std::size_t{1} << 20U)) {
        buffer.resize(buffer.size() * 2);
    }
    if (found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') {
        return {};
    }
    // The returned path copies the text, which lives in buffer.
    return found->pw_dir;
}

std::filesystem::path XdgFolder::Find(const char* overrideVariable, const char* xdgVariable,
                                      const std::filesystem::path& homeRelative) {
    if (const char* dir = NonEmptyEnv(overrideVariable)) {
        // Taken as it stands, with no "meadowdash" appended.
        return dir;
    }
    if (const char* xdg = NonEmptyEnv(xdgVariable);
        xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "meadowdash";
    }
    if (const std::filesystem::path home = Home(); !home.empty()) {
        return home / homeRelative / "meadowdash";
    }
    return {};
}

}  // namespace engine
