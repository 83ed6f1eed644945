#include "desktop/LaunchCheck.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "board/LevelLoader.h"
#include "desktop/StartupError.h"
#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Resources.h"

namespace {

// Loader messages may quote several lines of the file; the user gets one.
std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

// A resource folder the user named must be one the game can play from.
void Usable(const std::filesystem::path& folder, const char* namedBy) {
    if (const std::optional<std::string> problem = engine::Resources::Unusable(folder)) {
        throw StartupError(StartupError::kBadInput,
                           std::string(namedBy) + " '" + folder.string() + "' " + *problem);
    }
}

}  // namespace

std::optional<InputScript> LaunchCheck::Script(const CommandLine& options) {
    if (options.inputScriptFile.empty()) {
        return std::nullopt;
    }
    try {
        return InputScript::Load(options.inputScriptFile);
    } catch (const InputScript::ParseError& e) {
        // The parse message already names the file, and the line where there is one, so it goes on
        // unchanged.
        throw StartupError(StartupError::kBadInput, e.what());
    }
}

std::uint32_t LaunchCheck::Seed(const CommandLine& options,
                                const std::optional<InputScript>& script) {
    // Tests whether a seed was given, not its value, so a seed of 0 counts. The same holds for the
    // script's seed below.
    if (options.seed) {
        return *options.seed;
    }
    if (script && script->Seed()) {
        return *script->Seed();
    }
    return std::random_device{}();
}

void LaunchCheck::Outputs(const CommandLine& options) {
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--record", &options.recordFile}, {"--screenshot", &options.screenshotFile}};
    for (const auto& [option, file] : outputs) {
        if (file->empty()) {
            continue;
        }
        if (const std::optional<std::string> problem = engine::AtomicFile::CannotWrite(*file)) {
            throw StartupError(StartupError::kBadInput,
                               std::string(option) + " '" + *file + "'" +
                                   (problem->starts_with("is ") ? " " : ": ") + *problem);
        }
    }
}

void LaunchCheck::UseFolders(const CommandLine& options, const char* argv0) {
    std::optional<std::filesystem::path> resources;
    if (!options.resourcesDir.empty()) {
        resources = options.resourcesDir;
        Usable(*resources, "--resources");
    } else if (const char* env = std::getenv("MEADOWDASH_RESOURCES");
               env != nullptr && *env != '\0') {
        resources = env;
        Usable(*resources, "MEADOWDASH_RESOURCES");
    }
    engine::Resources::SetRoot(
        engine::Resources::FindRoot(argv0 != nullptr ? argv0 : "", resources));
    if (!options.dataDir.empty()) {
        engine::DataFolder::SetPath(options.dataDir);
    }
    // The store's database library would wait on a FIFO for good.
    const std::filesystem::path folder = engine::DataFolder::Path();
    std::error_code error;
    const std::filesystem::path store = folder / "preferences.db";
    if (!folder.empty() && std::filesystem::exists(store, error) &&
        !std::filesystem::is_regular_file(store, error)) {
        throw StartupError(StartupError::kBadInput,
                           "the saved data '" + store.string() + "' is not a regular file");
    }
}

void LaunchCheck::Level(const CommandLine& options) {
    // Both numbers are needed to name a level; with only one of them nothing is checked.
    if (!options.levelPack || !options.levelIndex) {
        return;
    }
    // A loader with the scene's own settings reads the file the scene will, by the same path.
    // The description is left to the scene's own load, so a verbose run shows it once.
    LevelLoader loader;
    loader.debugEnabled = false;
    // The loaded level is thrown away: only whether loading throws matters here.
    try {
        (void)loader.LoadLevel(*options.levelPack, *options.levelIndex);
    } catch (const std::exception& e) {  // LoadError, or anything else the loader meets
        throw StartupError(StartupError::kBadInput, "level " + std::to_string(*options.levelPack) +
                                                        " " + std::to_string(*options.levelIndex) +
                                                        " cannot be loaded: " + OneLine(e.what()));
    }
}
