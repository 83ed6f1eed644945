#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Whole-file replacement that neither a crash nor a hostile neighbour can subvert. The new
// contents go to a fresh temporary beside the file, created exclusively under an unpredictable
// name (so a link planted at any name is never followed, and nothing already there is
// touched), synced to disk and then renamed over the file, so readers and a crash see either
// the old file or the whole new one. The file is created with mode 0644 (less the umask).
// Only a regular file or a name that holds nothing is replaced: a FIFO, a device or a folder
// at the name (or at the end of a link there) stays as it is. A link at the name is replaced,
// never written through.
class AtomicFile final {
  public:
    AtomicFile() = delete;

    // Does not create folders. Throws std::runtime_error naming path and the reason when the
    // file cannot be written; the temporary is gone then and path is as it was. Removes the
    // temporaries of path that writers killed while writing left behind first.
    static void Write(const std::filesystem::path& path, std::span<const std::byte> bytes);
    static void Write(const std::filesystem::path& path, std::string_view text);
    // The same for contents made piece by piece, so that a large file is never held in memory
    // whole: produce hands each piece to the sink in order. After a failed write the sink
    // takes no more; exceptions from produce pass through, leaving path as it was.
    using Sink = std::function<void(std::span<const std::byte>)>;
    static void Write(const std::filesystem::path& path,
                      const std::function<void(const Sink&)>& produce);

    // Why Write could not put a file at path, as a phrase ("is a folder", "is not a regular
    // file", "the folder 'F' does not exist", "the folder 'F' cannot be written (reason)"),
    // found by creating and removing a temporary beside it; none when it could. Changes
    // nothing else.
    static std::optional<std::string> CannotWrite(const std::filesystem::path& path);

    // Removes the temporaries of path whose writer is gone (killed while writing); one still
    // being written by another process is left alone.
    static void RemoveAbandoned(const std::filesystem::path& path);
};

}  // namespace engine
