/*
 * Takes parsed options through to an exit status. Start checks them, brings up SDL and the
 * display, fills the scene and plays the loop, while Run sets the log's print level around it and
 * turns a StartupError into a message and a status.
 */
#include "desktop/DesktopApp.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "desktop/GameLoop.h"
#include "desktop/InputScript.h"
#include "desktop/LaunchCheck.h"
#include "desktop/SdlDisplay.h"
#include "desktop/SdlLogBridge.h"
#include "desktop/SdlSession.h"
#include "desktop/StartupError.h"
#include "desktop/StopSignal.h"
#include "engine/Log.h"

namespace {

int Start(const CommandLine& options, const char* argv0, const DesktopApp::SceneBuilder& build) {
    std::optional<InputScript> script = LaunchCheck::Script(options);
    // Read before the script is moved into the loop below.
    const std::uint32_t seed = LaunchCheck::Seed(options, script);
    LaunchCheck::Recording(options);
    LaunchCheck::UseFolders(options, argv0);
    LaunchCheck::Level(options);

    // Before SDL starts, so that its first lines already go through the engine's log.
    const SdlLogBridge sdlLog;
    // Locals are destroyed in reverse order, so the loop goes before the display it refers to, and
    // the display before the SDL session.
    const StopSignal stop;
    const SdlSession session(options.headless);
    SdlDisplay display(options.headless, options.fullscreen, options.windowWidth,
                       options.windowHeight);
    GameLoop loop(options, display, std::move(script), seed);
    build(loop.GetScene(), options);
    return loop.Run();
}

}  // namespace

int DesktopApp::Run(const CommandLine& options, const char* argv0, const SceneBuilder& build) {
    const engine::LogLevel printLevel = engine::Log::PrintLevel();
    engine::Log::SetPrintLevel(options.verbose ? engine::LogLevel::Info
                                               : engine::LogLevel::Warning);
    int status = 0;
    try {
        status = Start(options, argv0, build);
    } catch (const StartupError& e) {
        std::fprintf(stderr, "meadowdash: %s\n", e.what());
        status = e.Status();
    }
    // Reached after a StartupError too, so the caller gets its print level back.
    engine::Log::SetPrintLevel(printLevel);
    return status;
}
