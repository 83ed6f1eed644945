/*
 * Pushes made-up SDL events into the queue, pumps them and checks which render loss the pump
 * reports. The cases share one display, input and pump, and each goes through the same steps: push
 * its events, pump once, take the loss. Since SDL's queue is global, a case's events must be
 * pumped before the next case pushes its own.
 */
#include "desktop/EventPump.h"

#include <gtest/gtest.h>

#include <vector>

#include "desktop/SdlDisplay.h"
#include "desktop/SdlInput.h"
#include "desktop/SdlSession.h"
#include "engine/Engine.h"

namespace {

// The braces zero the whole event, so fields a test does not set hold no garbage.
SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

SDL_Event RenderEvent(SDL_EventType type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// The renderer hears of every event after which what it drew is gone, as the worst loss among
// them; a frame without such an event loses nothing (so an unchanged frame need not be drawn).
TEST(EventPumpTest, WindowsWhosePixelsMayBeGoneAskForAWholeFrame) {
    const SdlSession session(true);
    SdlDisplay display(true, false, 64, 64);
    engine::Engine engine;
    SdlInput input(engine.GetInput());
    EventPump pump(display, input, engine.GetApplication());
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        SdlRenderer::Loss expected;
    };
    // The two mixed cases put the worse loss first in one and last in the other, so neither the
    // first nor the latest event can simply win.
    const std::vector<Case> cases = {
        {"nothing", {}, SdlRenderer::Loss::None},
        {"focus lost", {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, SdlRenderer::Loss::None},
        {"exposed", {WindowEvent(SDL_WINDOWEVENT_EXPOSED)}, SdlRenderer::Loss::Frame},
        {"resized", {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)}, SdlRenderer::Loss::Frame},
        {"restored", {WindowEvent(SDL_WINDOWEVENT_RESTORED)}, SdlRenderer::Loss::Frame},
        {"targets, then exposed",
         {RenderEvent(SDL_RENDER_TARGETS_RESET), WindowEvent(SDL_WINDOWEVENT_EXPOSED)},
         SdlRenderer::Loss::Targets},
        {"exposed, then device",
         {WindowEvent(SDL_WINDOWEVENT_EXPOSED), RenderEvent(SDL_RENDER_DEVICE_RESET)},
         SdlRenderer::Loss::Device},
    };
    for (const Case& c : cases) {
        // The event is copied because SDL_PushEvent takes a pointer to a non-const event.
        for (SDL_Event event : c.events) {
            SDL_PushEvent(&event);
        }
        pump.Pump();
        EXPECT_EQ(pump.TakeRenderLoss(), c.expected) << c.name;
    }
}

}  // namespace
