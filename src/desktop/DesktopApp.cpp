#include "desktop/DesktopApp.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "desktop/ArtLibrary.h"
#include "desktop/InputScript.h"
#include "desktop/SdlAudioMixer.h"
#include "desktop/SdlInput.h"
#include "desktop/SdlRenderer.h"
#include "desktop/SoundLibrary.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Png.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"

namespace {

constexpr int kWindowWidth = 1600;
constexpr int kWindowHeight = 900;
constexpr float kFixedStep = 1.0F / 60.0F;
// A stall (debugger, dragged window) must not turn into one huge step of play.
constexpr float kMaxStep = 0.1F;

struct SdlSession {
    bool video = false;
    bool ttf = false;
    ~SdlSession() {
        if (ttf) {
            TTF_Quit();
        }
        if (video) {
            SDL_Quit();
        }
    }
};

bool WriteScreenshot(SdlRenderer& renderer, const std::string& file, int width, int height) {
    const std::optional<engine::Texture2D> pixels = renderer.ReadPixels(width, height);
    if (!pixels || !engine::Png::WriteFile(file, *pixels)) {
        std::fprintf(stderr, "meadowdash: could not write the screenshot '%s'\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace

int DesktopApp::Run(const CommandLine& options, const char* argv0, const SceneBuilder& build) {
    std::optional<InputScript> script;
    if (!options.inputScriptFile.empty()) {
        try {
            script = InputScript::Load(options.inputScriptFile);
        } catch (const InputScript::ParseError& e) {
            std::fprintf(stderr, "meadowdash: %s\n", e.what());
            return 2;
        }
    }

    engine::Resources::SetRoot(engine::Resources::FindRoot(
        argv0 != nullptr ? argv0 : "",
        options.resourcesDir.empty() ? std::optional<std::filesystem::path>()
                                     : std::optional<std::filesystem::path>(options.resourcesDir)));
    if (!options.dataDir.empty()) {
        engine::DataFolder::SetPath(options.dataDir);
    }

    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    }
    SdlSession session;
    const Uint32 subsystems =
        SDL_INIT_VIDEO | (options.headless ? 0U : SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER);
    if (SDL_Init(subsystems) != 0) {
        if (options.headless) {
            std::fprintf(stderr, "meadowdash: SDL could not start: %s\n", SDL_GetError());
        } else {
            std::fprintf(stderr, "meadowdash: no display is available (%s); try --headless\n",
                         SDL_GetError());
        }
        return 1;
    }
    session.video = true;
    if (!options.headless) {
        // Without a display SDL falls back to drivers that show nothing.
        const std::string driver =
            SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy" || driver.empty()) {
            std::fprintf(stderr, "meadowdash: no display is available; try --headless\n");
            return 1;
        }
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "meadowdash: the font renderer could not start: %s\n", TTF_GetError());
        return 1;
    }
    session.ttf = true;

    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    if (options.headless) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWindowWidth, kWindowHeight, 32,
                                                 SDL_PIXELFORMAT_RGBA32);
        sdlRenderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    } else {
        const Uint32 flags =
            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
            (options.fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0U);
        window = SDL_CreateWindow("Meadowdash", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  kWindowWidth, kWindowHeight, flags);
        if (window == nullptr) {
            std::fprintf(stderr, "meadowdash: no window could be opened (%s); try --headless\n",
                         SDL_GetError());
            return 1;
        }
        SDL_SetWindowMinimumSize(window, 640, 360);
        sdlRenderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (sdlRenderer == nullptr) {
            sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (sdlRenderer == nullptr) {
        std::fprintf(stderr, "meadowdash: no renderer could be created: %s\n", SDL_GetError());
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        return 1;
    }

    int exitCode = 0;
    {
        engine::Engine engine;
        engine.UsePreferenceStore(std::make_unique<engine::PreferenceStore>(
            engine::DataFolder::Path() / "preferences.db"));
        ArtLibrary::RegisterAll();
        SoundLibrary::RegisterAll();
        SdlRenderer renderer(sdlRenderer);
        SdlInput input(engine.GetInput());
        SdlAudioMixer mixer(!options.headless);
        engine::Application& app = engine.GetApplication();

        const auto drawableSize = [&](int& w, int& h) {
            if (window != nullptr) {
                SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
            } else {
                w = kWindowWidth;
                h = kWindowHeight;
            }
        };
        int width = kWindowWidth;
        int height = kWindowHeight;
        drawableSize(width, height);
        app.SetScreenSize(width, height);

        build(engine.GetScene(), options);

        double scriptTime = 0.0;
        long frame = 0;
        bool running = true;
        bool drewAFrame = false;
        Uint64 last = SDL_GetPerformanceCounter();
        while (running && (!options.frames || frame < *options.frames)) {
            int windowW = width;
            int windowH = height;
            if (window != nullptr) {
                SDL_GetWindowSize(window, &windowW, &windowH);
            }
            // Input arrives in window pixels; the engine works in drawable pixels.
            const float scaleY =
                windowH > 0 ? static_cast<float>(height) / static_cast<float>(windowH) : 1.0F;
            const float scaleX =
                windowW > 0 ? static_cast<float>(width) / static_cast<float>(windowW) : 1.0F;
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
                if (event.type == SDL_QUIT) {
                    running = false;
                } else if (event.type == SDL_WINDOWEVENT) {
                    switch (event.window.event) {
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                        case SDL_WINDOWEVENT_MINIMIZED:
                        case SDL_WINDOWEVENT_HIDDEN:
                            app.SetPaused(true);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_SHOWN:
                            app.SetPaused(false);
                            break;
                        default:
                            break;
                    }
                } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 &&
                           event.key.repeat == 0 && window != nullptr) {
                    const bool full =
                        (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                    SDL_SetWindowFullscreen(
                        window, full ? 0U : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
                } else {
                    SDL_Event scaled = event;
                    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
                        scaled.button.x =
                            static_cast<Sint32>(static_cast<float>(event.button.x) * scaleX);
                        scaled.button.y =
                            static_cast<Sint32>(static_cast<float>(event.button.y) * scaleY);
                    } else if (event.type == SDL_MOUSEMOTION) {
                        scaled.motion.x =
                            static_cast<Sint32>(static_cast<float>(event.motion.x) * scaleX);
                        scaled.motion.y =
                            static_cast<Sint32>(static_cast<float>(event.motion.y) * scaleY);
                    }
                    input.Handle(scaled, height);
                }
            }

            float step = kFixedStep;
            if (!options.headless) {
                const Uint64 now = SDL_GetPerformanceCounter();
                step = std::clamp(static_cast<float>(now - last) /
                                      static_cast<float>(SDL_GetPerformanceFrequency()),
                                  0.0F, kMaxStep);
                last = now;
            }
            if (app.IsPaused()) {
                SDL_Delay(50);
                continue;
            }
            if (script) {
                scriptTime += step;
                for (const InputScript::Event& e : script->Take(scriptTime)) {
                    switch (e.kind) {
                        case InputScript::Event::Kind::Key:
                            input.SetKey(e.key, e.down);
                            break;
                        case InputScript::Event::Kind::Pointer:
                            input.Pointer(e.position.x * scaleX, e.position.y * scaleY, e.down,
                                          e.move, height);
                            break;
                        case InputScript::Event::Kind::Back:
                            engine.GetInput().QueueBackKey();
                            break;
                        case InputScript::Event::Kind::Quit:
                            running = false;
                            break;
                    }
                }
            }
            input.UpdateAxes();

            drawableSize(width, height);
            app.SetScreenSize(width, height);
            engine.Tick(step);
            mixer.Sync(engine.GetScene());
            renderer.Draw(engine, width, height);
            drewAFrame = true;
            ++frame;
            const bool lastFrame =
                !running || app.QuitRequested() || (options.frames && frame >= *options.frames);
            if (lastFrame && !options.screenshotFile.empty()) {
                if (!WriteScreenshot(renderer, options.screenshotFile, width, height)) {
                    exitCode = 1;
                }
            }
            if (window != nullptr) {
                SDL_RenderPresent(sdlRenderer);
                const int target = engine.GetTime().TargetFrameRate();
                if (target > 0) {
                    const double budget = 1.0 / target;
                    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) /
                                         static_cast<double>(SDL_GetPerformanceFrequency());
                    if (spent < budget) {
                        SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
                    }
                }
            }
            if (app.QuitRequested()) {
                running = false;
            }
        }
        if (!drewAFrame && !options.screenshotFile.empty()) {
            renderer.Draw(engine, width, height);
            if (!WriteScreenshot(renderer, options.screenshotFile, width, height)) {
                exitCode = 1;
            }
        }
    }

    SDL_DestroyRenderer(sdlRenderer);
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
    return exitCode;
}
