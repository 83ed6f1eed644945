#pragma once

#include <functional>
#include <string>

#include "desktop/CommandLine.h"

namespace engine {
class Scene;
}

// The desktop program: window (or an off-screen surface when headless), the frame loop, input,
// drawing, sound and screenshots around one engine.
class DesktopApp final {
  public:
    // Builds the scene's content once the engine exists.
    using SceneBuilder = std::function<void(engine::Scene&, const CommandLine&)>;

    // Returns the process exit status: 0, 1 (no display, start-up failure), 2 (bad input,
    // refused before the first frame) or 128 + the signal for a run SIGINT or SIGTERM stopped.
    static int Run(const CommandLine& options, const char* argv0, const SceneBuilder& build);
};
