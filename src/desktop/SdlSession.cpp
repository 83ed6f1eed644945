#include "desktop/SdlSession.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <string>

#include "desktop/StartupError.h"

namespace {

#ifdef __linux__
extern "C" void IgnoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/,
                                  int /*error*/, const char* /*format*/, ...) {}
#endif

// ALSA writes its own lines to stderr, eight of them on a machine without a sound card, before
// SDL reports the one failure that matters. SDL loads the library by name later and shares this
// copy, so its handler stays quiet; without ALSA there is nothing to quiet.
void QuietAlsa() {
#ifdef __linux__
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr) {
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // NOLINTNEXTLINE(*-reinterpret-cast): dlsym's result is the function it names.
    const auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"));
    if (set != nullptr) {
        set(&IgnoreAlsaMessage);
    }
#endif
}

void StartVideo(bool headless) {
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    }
    // SIGINT and SIGTERM are ours (StopSignal): SDL's handlers would turn them into a quit
    // event that a paused or headless loop might never read.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!headless) {
        QuietAlsa();
    }
    const Uint32 subsystems =
        SDL_INIT_VIDEO | (headless ? 0U : SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER);
    if (SDL_Init(subsystems) != 0) {
        throw StartupError(StartupError::kCannotStart,
                           headless ? std::string("SDL could not start: ") + SDL_GetError()
                                    : std::string("no display is available (") + SDL_GetError() +
                                          "); try --headless");
    }
}

// Without a display SDL falls back to drivers that show nothing.
bool HasDisplay() {
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current != nullptr ? current : "";
    return !driver.empty() && driver != "offscreen" && driver != "dummy";
}

}  // namespace

SdlSession::SdlSession(bool headless) {
    StartVideo(headless);
    if (!headless && !HasDisplay()) {
        SDL_Quit();
        throw StartupError(StartupError::kCannotStart, "no display is available; try --headless");
    }
    if (TTF_Init() != 0) {
        const std::string reason = TTF_GetError();
        SDL_Quit();
        throw StartupError(StartupError::kCannotStart,
                           "the font renderer could not start: " + reason);
    }
}

SdlSession::~SdlSession() {
    TTF_Quit();
    SDL_Quit();
}
