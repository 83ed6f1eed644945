/*
 * Sets up the target that frames are drawn to and answers for its size. With a window, sizes are
 * asked of SDL on each call, since the user can resize it; off-screen, the size given at
 * construction holds and the window operations do nothing. Whether m_window is set is what tells
 * the two modes apart after construction.
 */
#include "desktop/SdlDisplay.h"

#include <string>

#include "desktop/CommandLine.h"
#include "desktop/StartupError.h"

SdlDisplay::SdlDisplay(bool headless, bool fullscreen, int width, int height)
    : m_width(width), m_height(height) {
    if (headless) {
        m_surface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32));
        // A failed surface leaves the renderer empty, so the check below reports both failures.
        if (m_surface) {
            m_renderer.reset(SDL_CreateSoftwareRenderer(m_surface.get()));
        }
    } else {
        OpenWindow(fullscreen);
    }
    if (!m_renderer) {
        throw StartupError(StartupError::kCannotStart,
                           std::string("no renderer could be created: ") + SDL_GetError());
    }
}

void SdlDisplay::OpenWindow(bool fullscreen) {
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0U);
    // The size is a request in window units; on a high-density screen the drawable may have more
    // pixels.
    m_window.reset(SDL_CreateWindow("Meadowdash", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    m_width, m_height, flags));
    if (!m_window) {
        throw StartupError(StartupError::kCannotStart, std::string("no window could be opened (") +
                                                           SDL_GetError() + "); try --headless");
    }
    SDL_SetWindowMinimumSize(m_window.get(), CommandLine::kMinimumWindowWidth,
                             CommandLine::kMinimumWindowHeight);
    m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1,
                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // Machines without a usable graphics driver still get a picture, though without the vertical
    // sync asked for above.
    if (!m_renderer) {
        m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
}

void SdlDisplay::DrawableSize(int& width, int& height) const {
    width = m_width;
    height = m_height;
    // The stored size stays in place as the answer when there is no window.
    if (m_window) {
        SDL_GetRendererOutputSize(m_renderer.get(), &width, &height);
    }
}

void SdlDisplay::WindowSize(int& width, int& height) const {
    width = m_width;
    height = m_height;
    if (m_window) {
        SDL_GetWindowSize(m_window.get(), &width, &height);
    }
}

engine::Vector2 SdlDisplay::InputScale() const {
    int drawableW = 0;
    int drawableH = 0;
    DrawableSize(drawableW, drawableH);
    int windowW = 0;
    int windowH = 0;
    WindowSize(windowW, windowH);
    const auto ratio = [](int drawable, int window) {
        // 1600 drawable over 800 window pixels gives 2. Off-screen both sizes are equal, so the
        // ratio is 1; a window of zero size also gives 1 instead of a division by zero.
        return window > 0 ? static_cast<float>(drawable) / static_cast<float>(window) : 1.0F;
    };
    return {ratio(drawableW, windowW), ratio(drawableH, windowH)};
}

void SdlDisplay::SetFullscreen(bool fullscreen) {
    if (!m_window) {
        return;
    }
    // The desktop flag contains the plain fullscreen bit, so either kind of fullscreen counts as
    // full here.
    const bool full = (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (full != fullscreen) {
        SDL_SetWindowFullscreen(
            m_window.get(), fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0U);
    }
}

void SdlDisplay::Present() {
    if (m_window) {
        SDL_RenderPresent(m_renderer.get());
    }
}
