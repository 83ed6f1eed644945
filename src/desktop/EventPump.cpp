/*
 * Empties SDL's queue in one call and turns each event into a state change elsewhere: focus and
 * pause on the application, a loss level kept here for the renderer, or input passed on in
 * drawable pixels. The loss level outlives the call and gathers until TakeRenderLoss collects it,
 * so the frame loop pumps first and collects before it draws. Input is mapped with measurements
 * that are taken again after every window event.
 */
#include "desktop/EventPump.h"

#include <algorithm>
#include <utility>

#include "desktop/SdlDisplay.h"
#include "desktop/SdlInput.h"
#include "engine/Application.h"

namespace {

// The cast drops the fraction: 101 at a scale of 1.5 is 151.5 and becomes 151.
Sint32 Scaled(Sint32 value, float scale) {
    return static_cast<Sint32>(static_cast<float>(value) * scale);
}

}  // namespace

bool EventPump::Pump() {
    bool quit = false;
    InputFrame frame = CurrentInputFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            // The loop goes on after a quit, so events queued behind it still take effect.
            quit = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event.window);
            // A resize changes how the input after it maps.
            frame = CurrentInputFrame();
        } else if (event.type == SDL_RENDER_DEVICE_RESET) {
            // A lost device replaces whatever was noted; the lesser losses go through std::max,
            // which needs the Loss values to rise with severity.
            m_renderLoss = SdlRenderer::Loss::Device;
        } else if (event.type == SDL_RENDER_TARGETS_RESET) {
            m_renderLoss = std::max(m_renderLoss, SdlRenderer::Loss::Targets);
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 &&
                   event.key.repeat == 0) {
            // Applied after the next frame, as a change the game makes is.
            m_app.SetFullscreen(!m_app.IsFullscreen());
        } else {
            // Key repeats and the release of F11 also end up here, as the branch above takes its
            // first press alone.
            HandleInput(event, frame);
        }
    }
    return quit;
}

SdlRenderer::Loss EventPump::TakeRenderLoss() {
    // Reading also resets, so a loss is handed over once.
    return std::exchange(m_renderLoss, SdlRenderer::Loss::None);
}

EventPump::InputFrame EventPump::CurrentInputFrame() const {
    InputFrame frame;
    frame.scale = m_display.InputScale();
    m_display.DrawableSize(frame.width, frame.height);
    return frame;
}

void EventPump::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_app.SetFocused(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Focus goes along with the pause because GameLoop::Frame still plays a frame while a
            // focus change is pending, which lets the game react before it stops.
            m_app.SetFocused(false);
            m_app.SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_app.SetFocused(true);
            m_app.SetPaused(false);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            // Being visible again ends the pause but does not give focus back; that waits for
            // FOCUS_GAINED.
            m_app.SetPaused(false);
            m_renderLoss = std::max(m_renderLoss, SdlRenderer::Loss::Frame);
            break;
        // What the window showed may be gone, though the frame to draw is the same.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            m_renderLoss = std::max(m_renderLoss, SdlRenderer::Loss::Frame);
            break;
        default:
            break;
    }
}

void EventPump::HandleInput(const SDL_Event& event, const InputFrame& frame) {
    // Input arrives in window pixels; the engine works in drawable pixels.
    const engine::Vector2& scale = frame.scale;
    SDL_Event scaled = event;
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        scaled.button.x = Scaled(event.button.x, scale.x);
        scaled.button.y = Scaled(event.button.y, scale.y);
    } else if (event.type == SDL_MOUSEMOTION) {
        scaled.motion.x = Scaled(event.motion.x, scale.x);
        scaled.motion.y = Scaled(event.motion.y, scale.y);
    } else if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP ||
               event.type == SDL_FINGERMOTION) {
        // Fingers arrive as fractions of the window.
        scaled.tfinger.x = event.tfinger.x * static_cast<float>(frame.width);
        // Multiplied by the drawable size, not the scale: 0.5 of a height of 1080 gives 540.
        scaled.tfinger.y = event.tfinger.y * static_cast<float>(frame.height);
    }
    m_input.Handle(scaled, frame.height);
}
