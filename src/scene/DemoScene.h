#pragma once

namespace engine {
class Scene;
}

// The scene shown until the game's own screens exist: a small meadow with the board's pieces,
// a text in several languages, a button that counts clicks, and the joystick steering the
// rabbit, so that every facility of the platform layer can be seen at work.
class DemoScene final {
  public:
    DemoScene() = delete;
    static void Build(engine::Scene& scene);
};
