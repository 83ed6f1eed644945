#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <optional>
#include <string>

#include "desktop/SdlHandle.h"
#include "desktop/SdlRenderer.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/Texture2D.h"

namespace desktop_test {

// The front end's software renderer drawing into an off-screen surface, as headless runs do,
// with the font renderer started while it lives: tests look at the pixels of an engine's scene.
class OffscreenFrame final {
  public:
    OffscreenFrame(int width, int height) : m_width(width), m_height(height) {
        m_fonts = TTF_Init() == 0;
        m_surface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
        if (m_surface) {
            m_renderer.reset(SDL_CreateSoftwareRenderer(m_surface.get()));
        }
        if (!Ready()) {
            m_error = m_fonts ? SDL_GetError() : TTF_GetError();
        }
    }
    ~OffscreenFrame() {
        m_renderer.reset();
        m_surface.reset();
        if (m_fonts) {
            TTF_Quit();
        }
    }
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    bool Ready() const { return m_fonts && m_renderer != nullptr; }
    // Why the frame could not be made; empty when it is Ready.
    const std::string& Error() const { return m_error; }

    // The scene as the front end draws it; none when the frame is not Ready or cannot be read.
    std::optional<engine::Texture2D> Draw(engine::Engine& engine) const {
        if (!Ready()) {
            return std::nullopt;
        }
        SdlRenderer renderer(m_renderer.get());
        return Draw(engine, renderer);
    }
    // The same through a renderer of the caller's, made on Sdl(), which keeps what it cached.
    std::optional<engine::Texture2D> Draw(engine::Engine& engine, SdlRenderer& renderer) const {
        renderer.Draw(engine, m_width, m_height);
        return renderer.ReadPixels(m_width, m_height);
    }
    SDL_Renderer* Sdl() const { return m_renderer.get(); }

  private:
    int m_width;
    int m_height;
    bool m_fonts = false;
    SdlSurfaceHandle m_surface;
    SdlRendererHandle m_renderer;
    std::string m_error;
};

// The colour at (x, y) of a drawn frame, y counted from the bottom as widget rects are (texture
// rows count from the top).
inline engine::Color PixelAt(const engine::Texture2D& frame, float x, float y) {
    return frame.GetPixel(static_cast<int>(x), frame.Height() - 1 - static_cast<int>(y));
}

}  // namespace desktop_test
