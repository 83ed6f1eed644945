/*
 * Resolves what the options name and turns the problems it finds into StartupError with kBadInput.
 * Script has to run before Seed, which takes the loaded script as its second source, and
 * UseFolders before Level, which loads from the resource root set there. Script and Seed return
 * their results; UseFolders changes engine-wide state; Recording and Level only pass or throw.
 */
#include "desktop/LaunchCheck.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include "board/LevelLoader.h"
#include "desktop/StartupError.h"
#include "engine/DataFolder.h"
#include "engine/Resources.h"

namespace {

// Loader messages may quote several lines of the file; the user gets one.
std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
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

void LaunchCheck::Recording(const CommandLine& options) {
    if (options.recordFile.empty()) {
        return;
    }
    const std::filesystem::path file(options.recordFile);
    std::error_code error;
    // With the error code this returns false for a path that does not exist yet, which is the
    // usual case for a new recording.
    if (std::filesystem::is_directory(file, error)) {
        throw StartupError(StartupError::kBadInput,
                           "--record '" + options.recordFile + "' is a folder");
    }
    // A bare name such as "run.txt" has no parent path, so the working folder is checked in its
    // place.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (!std::filesystem::is_directory(folder, error)) {
        throw StartupError(StartupError::kBadInput, "--record '" + options.recordFile +
                                                        "': the folder '" + folder.string() +
                                                        "' does not exist");
    }
}

void LaunchCheck::UseFolders(const CommandLine& options, const char* argv0) {
    std::optional<std::filesystem::path> resources;
    if (!options.resourcesDir.empty()) {
        std::error_code error;
        const std::filesystem::file_status status =
            std::filesystem::status(options.resourcesDir, error);
        if (!std::filesystem::exists(status)) {
            throw StartupError(StartupError::kBadInput,
                               "--resources '" + options.resourcesDir + "' does not exist");
        }
        if (!std::filesystem::is_directory(status)) {
            throw StartupError(StartupError::kBadInput,
                               "--resources '" + options.resourcesDir + "' is not a folder");
        }
        resources = options.resourcesDir;
    }
    // Runs only after the checks above, so a refused folder leaves the engine's root as it was. A
    // null argv0 becomes an empty string, since the pointer may not be usable as text.
    engine::Resources::SetRoot(
        engine::Resources::FindRoot(argv0 != nullptr ? argv0 : "", resources));
    if (!options.dataDir.empty()) {
        engine::DataFolder::SetPath(options.dataDir);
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
