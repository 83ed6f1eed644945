#pragma once

#include <string>
#include <vector>

namespace engine {
class Application;
class Scene;
}  // namespace engine

// What the page around the web version does for the game: links open in a new tab, and the
// saves and art cache, which the game writes to folders kept in memory, are copied to the
// browser's IndexedDB soon after they change (the page also copies them when it is hidden).
class BrowserPage final {
  public:
    BrowserPage() = delete;

    // An address opener for engine::UrlOpener: argv's last word is the address.
    static bool OpenLink(const std::vector<std::string>& argv);
    // Called after every frame: starts a copy to IndexedDB when a kept folder changed since the
    // last one, unless one is still under way (the next frame then tries again).
    static void KeepChangedFolders();
    // The page's fullscreen follows the game's switch (web/pre.js asks the browser for the
    // whole page): given what the game wants after a frame, answers what the game should show,
    // which is the page's own state once a request has settled (a refused request, or the
    // player leaving fullscreen with the browser's own means, turns the switch off).
    static bool FollowFullscreen(bool wanted);
    // Lets the page's browser test read what a player sees: meadowdash_state() (exported to
    // the page) answers the screen shown, the size the game lays it out at, its fullscreen switch
    // and the buttons that a press would reach, in canvas pixels from the top-left corner, as JSON.
    // Both outlive the game's frames.
    static void Watch(engine::Scene& scene, const engine::Application& app);
};
