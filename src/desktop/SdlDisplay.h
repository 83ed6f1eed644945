#pragma once

#include <SDL.h>

#include "desktop/SdlHandle.h"
#include "engine/Vector2.h"

// Where frames are drawn: a resizable window, or when headless an off-screen surface, opened at
// the given size in pixels. Needs a started SdlSession; throws StartupError when nothing can be
// opened.
class SdlDisplay final {
  public:
    SdlDisplay(bool headless, bool fullscreen, int width, int height);

    SDL_Renderer* Renderer() const { return m_renderer.get(); }
    // The size frames are drawn at, in pixels; the engine's screen size.
    void DrawableSize(int& width, int& height) const;
    // Drawable pixels per window pixel, across and up.
    engine::Vector2 InputScale() const;
    // Does nothing when the window already is as asked (or there is no window).
    void SetFullscreen(bool fullscreen);
    // Shows the frame drawn; nothing to show off-screen.
    void Present();

  private:
    void OpenWindow(bool fullscreen);
    // The size input events are measured in: window pixels, which differ from drawable pixels
    // on high-density screens.
    void WindowSize(int& width, int& height) const;

    // The off-screen surface's size; a window reports its own.
    int m_width;
    int m_height;
    // Declared before the renderer, which draws into one of them and must go first.
    SdlWindowHandle m_window;
    SdlSurfaceHandle m_surface;
    SdlRendererHandle m_renderer;
};
