#include "desktop/DesktopApp.h"

#include <cstdint>
#include <cstdio>
#include <memory>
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
#include "engine/Scene.h"
#include "levelgen/DailyLevelMaker.h"

#ifdef __EMSCRIPTEN__
#include "desktop/BrowserLoop.h"
#include "desktop/BrowserPage.h"
#endif

namespace {

// Everything a run holds, made in this order and undone in the reverse one. The options are a
// copy: in a browser the run outlives main().
struct Running {
    Running(const CommandLine& given, std::optional<InputScript> script, std::uint32_t seed)
        : options(given),
          session(options.headless),
          display(options.headless, options.fullscreen, options.windowWidth, options.windowHeight),
          loop(options, display, std::move(script), seed) {}

    const CommandLine options;
    // Before SDL starts, so that its first lines already go through the engine's log.
    const SdlLogBridge sdlLog;
    const StopSignal stop;
    const SdlSession session;
    SdlDisplay display;
    GameLoop loop;
};

int Start(const CommandLine& options, const char* argv0, const DesktopApp::SceneBuilder& build) {
    std::optional<InputScript> script = LaunchCheck::Script(options);
    const std::uint32_t seed = LaunchCheck::Seed(options, script);
    LaunchCheck::Outputs(options);
    LaunchCheck::UseFolders(options, argv0);
    LaunchCheck::Level(options);

    auto running = std::make_unique<Running>(options, std::move(script), seed);
    build(running->loop.GetScene(), running->options);
    // The daily level's maker, for the day the run plays: the front end is what knows the date.
    running->loop.GetScene().Instantiate(DailyLevelMaker::Template(running->loop.Day()));
#ifdef __EMSCRIPTEN__
    BrowserPage::Watch(running->loop.GetScene(), running->loop.GetApplication());
    std::shared_ptr<Running> kept = std::move(running);
    BrowserLoop::Start([kept] { return kept->loop.Frame(); });
    return 0;
#else
    return running->loop.Run();
#endif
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
