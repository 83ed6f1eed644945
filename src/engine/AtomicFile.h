#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

namespace engine {

// Whole-file replacement that neither a crash nor a hostile neighbour can subvert. The new
// contents go to a fresh temporary beside the file, created exclusively under an unpredictable
// name (so a link planted at any name is never followed, and nothing already there is
// touched), synced to disk and then renamed over the file, so readers and a crash see either
// the old file or the whole new one. The file is created with mode 0644 (less the umask).
class AtomicFile final {
  public:
    AtomicFile() = delete;

    // Does not create folders. Throws std::runtime_error naming path and the reason when the
    // file cannot be written; the temporary is gone then and path is as it was.
    static void Write(const std::filesystem::path& path, std::span<const std::byte> bytes);
    static void Write(const std::filesystem::path& path, std::string_view text);
};

}  // namespace engine
