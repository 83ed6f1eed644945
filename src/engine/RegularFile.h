#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads files that other hands may have placed (resources, caches, scripts, level files)
// without letting what lies at the name decide how the read goes: a FIFO, a device or a socket
// there, or a link to one, is never opened, so a start never blocks on one nor wakes a device;
// a folder is told apart; and no file larger than the caller's limit is taken in.
class RegularFile final {
  public:
    RegularFile() = delete;

    // How the problems that callers tell apart begin.
    static constexpr const char* kMissing = "does not exist";
    static constexpr const char* kTooLarge = "is larger than";

    // A descriptor open for reading path, which is (links followed) a regular file of at most
    // maxBytes; blocking reads and close-on-exec, and the caller's to close. -1 otherwise, with
    // *problem (when given) set to what follows the quoted name in a message: "does not exist",
    // "is a folder", "is not a regular file", "is larger than N bytes" or "cannot be read
    // (reason)". Never blocks, even when a FIFO takes the file's place between the check and
    // the open.
    static int Open(const std::filesystem::path& path, std::uint64_t maxBytes,
                    std::string* problem = nullptr);
    // The whole file, under the same checks; none with *problem set otherwise.
    static std::optional<std::string> Read(const std::filesystem::path& path,
                                           std::uint64_t maxBytes, std::string* problem = nullptr);
};

}  // namespace engine
