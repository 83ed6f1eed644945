#include "desktop/BrowserLoop.h"

#include <emscripten.h>

#include "desktop/BrowserPage.h"

#include <utility>

namespace {

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

void Step(void* /*unused*/) {
    const bool more = Frame()();
    BrowserPage::KeepChangedFolders();
    if (!more) {
        emscripten_cancel_main_loop();
        // Released here, after the last frame, so that the run's own destructors still run.
        Frame() = nullptr;
    }
}

}  // namespace

void BrowserLoop::Start(std::function<bool()> frame) {
    Frame() = std::move(frame);
    // 0 frames per second: the browser's own animation frames pace the game.
    emscripten_set_main_loop_arg(&Step, nullptr, 0, 0);
}
