#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Texture2D.h"

namespace engine {

// Read-only game resources (levels, language tables, pictures) under one root folder, named by
// a path relative to that root without its extension: "Levels/level_0_3" finds
// <root>/Levels/level_0_3.xml. Names use "/" only; a name that is empty, absolute, holds a
// backslash or NUL, or has a ".." part is refused with one warning, so no name reaches a file
// outside the root. Nothing here throws for a missing or unreadable resource.
class Resources final {
  public:
    Resources() = delete;

    // Most bytes of one text resource read.
    static constexpr std::uint64_t kMaxTextBytes = std::uint64_t{16} << 20U;

    static void SetRoot(const std::filesystem::path& root);
    // Empty until SetRoot; every load then finds nothing.
    static std::filesystem::path Root();

    // Where the resources are, first match wins: overrideRoot (the --resources option), the
    // MEADOWDASH_RESOURCES environment variable, "data" beside the executable (a build tree),
    // the share folder of the prefix the executable is installed in (bin/../share/meadowdash,
    // found through symbolic links, so a moved prefix still works), then the share folder of
    // the prefix the build was configured for. Candidates that are not folders are skipped,
    // with a warning for the two the user named. executable may be argv[0]; when it names no
    // folder, the running program's own path is used. Empty, with a warning, when nothing is
    // found.
    static std::filesystem::path FindRoot(
        const std::filesystem::path& executable,
        const std::optional<std::filesystem::path>& overrideRoot = std::nullopt);

    // Why folder cannot serve as the root, as a phrase after its quoted name ("does not exist",
    // "is not a folder", "holds no Levels folder", "holds no Languages folder"): every root
    // the game plays from has its levels and its languages. None when it can.
    static std::optional<std::string> Unusable(const std::filesystem::path& folder);

    // The file's bytes as text, without a leading UTF-8 byte order mark; none, with a warning
    // naming it, for one that is not a regular file or is over kMaxTextBytes. Tries the name with
    // ".txt", then ".xml", then exactly as given.
    static std::optional<std::string> LoadText(std::string_view name);
    // A PNG picture: the name with ".png", then exactly as given. A file that is not a readable
    // PNG gives nothing and a warning.
    static std::optional<Texture2D> LoadTexture(std::string_view name);
};

}  // namespace engine
