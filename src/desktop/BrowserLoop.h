#pragma once

#include <functional>

// The browser owns the main loop: a page must return to it after every frame, or nothing is
// drawn and no input arrives. Start hands it the frame to call at the display's rate and
// returns at once; the frame owns what it needs, since the caller's stack is gone by then.
class BrowserLoop final {
  public:
    BrowserLoop() = delete;

    // frame is called once per display frame until it returns false (the game has ended).
    static void Start(std::function<bool()> frame);
};
