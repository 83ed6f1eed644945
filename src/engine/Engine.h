#pragma once

#include <memory>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/KeyBindings.h"
#include "engine/Physics2D.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

// Owns the scene and the clock and runs frames. One engine exists at a time; game code that
// has no component at hand reaches it through Instance().
//
// One frame (Tick):
//   1. time advances; the input snapshot is taken; a window focus change is announced
//      (Application::OnFocusChanged); the URL opener's running handlers are polled
//   2. Start for enabled components that have not started
//   3. 2D triggers: new overlaps raise OnTriggerEnter2D on both sides
//   4. Update (types that update first, then the rest, each in creation order)
//   5. routines resume: those waiting a frame, and those whose wait has elapsed
//   6. LateUpdate
//   7. deferred destruction, then a pending scene load
//   8. the preference store writes the frame's changes in one transaction
//   (9. the front end draws what the scene holds)
class Engine final {
  public:
    Engine();
    // A second engine for work done between or during frames of the first (a level played out
    // of sight, never drawn). It is the running one (Instance()) only inside an Inside of it, and
    // while it is made and torn down; otherwise the first stays running. What the game keeps
    // class-wide is the caller's to set aside and put back.
    struct Nested final {};
    explicit Engine(Nested);
    ~Engine();

    // Makes an engine the running one while it lives, and the one before it again after.
    class Inside final {
      public:
        explicit Inside(Engine& engine);
        ~Inside();
        Inside(const Inside&) = delete;
        Inside& operator=(const Inside&) = delete;

      private:
        Engine* m_before;
    };
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine; asserts that there is one.
    static Engine& Instance();
    static Engine* TryInstance();

    Scene& GetScene() { return *m_scene; }
    Time& GetTime() { return m_time; }
    const Time& GetTime() const { return m_time; }
    Input& GetInput() { return m_input; }
    Application& GetApplication() { return m_application; }
    const Application& GetApplication() const { return m_application; }
    Physics2D& GetPhysics() { return m_physics; }
    // The player's keys, kept in the preference store in use.
    KeyBindings& GetKeyBindings() { return m_keyBindings; }
    // Memory-only until UsePreferenceStore gives it a file.
    PreferenceStore& GetPreferences() { return *m_preferences; }
    // Replaces the store (committing the old one first).
    void UsePreferenceStore(std::unique_ptr<PreferenceStore> store);

    // Runs one frame covering deltaSeconds of engine time.
    void Tick(float deltaSeconds);

  private:
    Time m_time;
    Input m_input;
    Application m_application;
    // Declared before the scene so that it outlives every collider.
    Physics2D m_physics;
    std::unique_ptr<PreferenceStore> m_preferences;
    KeyBindings m_keyBindings{[this]() -> PreferenceStore& { return *m_preferences; }};
    // Torn down in the destructor's body, while Instance() still answers for its hooks.
    std::unique_ptr<Scene> m_scene;
    bool m_nested = false;
};

}  // namespace engine
