/*
 * Turns the command line into either a short answer on the terminal or a run of the game. Parse
 * errors and unknown levels are reported on stderr with exit code 2, while help and version go to
 * stdout with 0. Otherwise DesktopApp::Run supplies the exit code and receives a callback that
 * builds the scene.
 */
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/DesktopApp.h"
#include "engine/Version.h"
#include "scene/GameScene.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine options = CommandLine::Parse(args);
    if (!options.error.empty()) {
        std::fprintf(stderr, "meadowdash: %s (try --help)\n", options.error.c_str());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("%s %s\n", engine::kProductName, engine::kVersion);
        return 0;
    }
    // levelIndex is read here on the strength of levelPack alone, so the two must be set together.
    if (options.levelPack && !GameScene::HasLevel(*options.levelPack, *options.levelIndex)) {
        std::fprintf(stderr, "meadowdash: there is no level %d in pack %d (try --help)\n",
                     *options.levelIndex, *options.levelPack);
        return 2;
    }
    return DesktopApp::Run(options, argc > 0 ? argv[0] : nullptr,
                           [](engine::Scene& scene, const CommandLine& cl) {
                               // Stays empty when no pack was named.
                               std::optional<engine::Vector2Int> level;
                               if (cl.levelPack) {
                                   level = engine::Vector2Int(*cl.levelPack, *cl.levelIndex);
                               }
                               GameScene::Build(scene, level);
                           });
}
