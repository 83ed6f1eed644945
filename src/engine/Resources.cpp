/*
 * Locates the resource folder and loads text and pictures from it by name. SetRoot stores the root
 * in one process-wide path that the loads read, so it has to be called before them; FindRoot only
 * returns a candidate and Unusable only judges one, neither stores it. Both loaders go through
 * Find, which checks the name and tries the extensions in order, and then hand the path to the
 * reader for that format.
 */
#include "engine/Resources.h"

#include <cstdlib>
#include <initializer_list>
#include <system_error>

#include "engine/Log.h"
#include "engine/Png.h"
#include "engine/RegularFile.h"

namespace engine {

namespace {

std::filesystem::path& RootStorage() {
    static std::filesystem::path root;
    return root;
}

bool IsFolder(const std::filesystem::path& path) {
    // The error_code overload reports a failed lookup as false instead of throwing.
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool StaysInsideRoot(std::string_view name) {
    // A leading slash has to be refused because joining an absolute path onto the root would
    // replace the root altogether.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // Compares whole parts between slashes, so "a/../b" is refused while "a..b" passes. Running up
    // to and including name.size() lets a trailing slash yield one last empty part, and substr
    // still accepts that position.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        if (name.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
    RootStorage() = root;
}

std::filesystem::path Resources::Root() {
    return RootStorage();
}

std::optional<std::string> Resources::Unusable(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    // The status is taken once and tested twice, so a path that exists but is a plain file gets
    // its own phrase below.
    if (folder.empty() || !std::filesystem::exists(status)) {
        return "does not exist";
    }
    if (!std::filesystem::is_directory(status)) {
        return "is not a folder";
    }
    // Checked in this order, so a folder lacking both is reported for Levels only.
    for (const char* part : {"Levels", "Languages"}) {
        if (!IsFolder(folder / part)) {
            return std::string("holds no ") + part + " folder";
        }
    }
    return std::nullopt;
}

std::filesystem::path Resources::FindRoot(
    const std::filesystem::path& executable,
    const std::optional<std::filesystem::path>& overrideRoot) {
    // A folder that fails here is not fatal: after the warning the search goes on with the next
    // candidate.
    if (overrideRoot) {
        if (IsFolder(*overrideRoot)) {
            return *overrideRoot;
        }
        Log::Warning("Resource folder given on the command line does not exist: " +
                     overrideRoot->string());
    }
    // A variable set to an empty string counts as unset and gives no warning.
    if (const char* env = std::getenv("MEADOWDASH_RESOURCES"); env != nullptr && *env != '\0') {
        if (IsFolder(env)) {
            return env;
        }
        Log::Warning(std::string("Resource folder named by MEADOWDASH_RESOURCES does not exist: ") +
                     env);
    }
    std::filesystem::path program = executable;
    if (!program.has_parent_path()) {
        // A bare argv[0] was found through PATH, so it says nothing about the folder.
        std::error_code error;
        // On failure this yields an empty path, which has no parent, so the steps relative to the
        // executable are passed over.
        program = std::filesystem::read_symlink("/proc/self/exe", error);
    }
    if (program.has_parent_path()) {
        // Uses the path as it was given, with links unresolved; the installed-prefix lookup below
        // resolves them.
        std::filesystem::path beside = program.parent_path() / "data";
        if (IsFolder(beside)) {
            return beside;
        }
    }
#ifdef MEADOWDASH_INSTALL_DATADIR_FROM_BINDIR
    if (program.has_parent_path()) {
        // A link to the installed program (in ~/bin, say) leads to the prefix it points into.
        std::error_code error;
        std::filesystem::path real = std::filesystem::canonical(program, error);
        if (error) {
            // If the links cannot be resolved, the unresolved path still gets a try.
            real = program;
        }
        // Folds the ".." steps away by text: from /opt/game/bin, a relative part of
        // ../share/meadowdash gives /opt/game/share/meadowdash.
        std::filesystem::path shared =
            (real.parent_path() / MEADOWDASH_INSTALL_DATADIR_FROM_BINDIR).lexically_normal();
        if (IsFolder(shared)) {
            return shared;
        }
    }
#endif
#ifdef MEADOWDASH_INSTALL_DATADIR
    if (IsFolder(MEADOWDASH_INSTALL_DATADIR)) {
        return MEADOWDASH_INSTALL_DATADIR;
    }
#endif
    Log::Warning("No resource folder was found");
    return {};
}

namespace {

std::optional<std::filesystem::path> Find(std::string_view name,
                                          std::initializer_list<const char*> extensions) {
    if (!StaysInsideRoot(name)) {
        Log::Warning("Resource name refused, it leaves the resource folder: " + std::string(name));
        return std::nullopt;
    }
    const std::filesystem::path& root = RootStorage();
    // Without a root nothing is looked up; otherwise the name would be resolved against the
    // working directory.
    if (root.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path base = root / std::filesystem::path(name);
    for (const char* extension : extensions) {
        std::filesystem::path candidate = base;
        // Appends to the file name itself, where operator/ would start a new path part. With
        // ".txt" and ".xml", "Levels/level_0_3" is tried as level_0_3.txt, then level_0_3.xml,
        // then bare.
        candidate += extension;
        if (IsFile(candidate)) {
            return candidate;
        }
    }
    if (IsFile(base)) {
        return base;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view name) {
    const auto file = Find(name, {".txt", ".xml"});
    if (!file) {
        // A name that matches no file returns none without a warning here; only a file that was
        // found but could not be read is logged below.
        return std::nullopt;
    }
    std::string problem;
    std::optional<std::string> text = RegularFile::Read(*file, kMaxTextBytes, &problem);
    if (!text) {
        Log::Warning("Resource file cannot be read: " + file->string() + " " + problem);
        return std::nullopt;
    }
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // The mark is three bytes and is removed only at the very start. A file holding nothing else
    // becomes an empty string, not none.
    if (text->starts_with(kByteOrderMark)) {
        text->erase(0, kByteOrderMark.size());
    }
    return text;
}

std::optional<Texture2D> Resources::LoadTexture(std::string_view name) {
    const auto file = Find(name, {".png"});
    if (!file) {
        return std::nullopt;
    }
    // Whatever the PNG reader returns, including none, is passed on unchanged.
    return Png::ReadFile(*file);
}

}  // namespace engine
