#pragma once

#include <SDL.h>

#include "desktop/SdlRenderer.h"
#include "engine/Vector2.h"

namespace engine {
class Application;
}
class SdlDisplay;
class SdlInput;

// Reads the events SDL has queued: the window's focus goes to the application (a minimised or
// hidden window also pauses it), F11 toggles fullscreen, a close request ends the run, a lost
// render target or device and a window whose pixels may be gone (exposed, resized, restored)
// are noted for the renderer, and everything else goes to the input in
// drawable pixels.
class EventPump final {
  public:
    EventPump(SdlDisplay& display, SdlInput& input, engine::Application& app)
        : m_display(display), m_input(input), m_app(app) {}

    // Handles every queued event; true when the user asked to quit.
    bool Pump();
    // The worst loss of what the renderer keeps on the device that the events since the last
    // call reported.
    SdlRenderer::Loss TakeRenderLoss();

  private:
    // How input maps to drawable pixels: the scale from window pixels, and the drawable height
    // y is measured up from.
    struct InputFrame {
        engine::Vector2 scale;
        int width = 0;
        int height = 0;
    };

    InputFrame CurrentInputFrame() const;
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleInput(const SDL_Event& event, const InputFrame& frame);

    SdlDisplay& m_display;
    SdlInput& m_input;
    engine::Application& m_app;
    SdlRenderer::Loss m_renderLoss = SdlRenderer::Loss::None;
};
