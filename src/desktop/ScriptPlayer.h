#pragma once

#include <cstddef>
#include <memory>

#include "desktop/InputScript.h"

namespace engine {
class Application;
class PreferenceStore;
}  // namespace engine
class SdlDisplay;
class SdlInput;

// Replays an input script into the game as play time passes: keys, pad buttons, the stick,
// pointer events and the back key through the front end's input (pointer positions scaled from
// window to drawable pixels), focus changes to the application, quit to the loop.
class ScriptPlayer final {
  public:
    ScriptPlayer(InputScript script, SdlInput& input, engine::Application& app,
                 const SdlDisplay& display);

    // A store in memory only, holding the saved entries the script's session started from, so
    // that the replay plays on them and never writes the saves; null for a script without
    // them, which replays on the data folder's store.
    static std::unique_ptr<engine::PreferenceStore> SavedStore(const InputScript& script);

    // Frames of a fixed step it takes to replay every event: up to the frame that plays the
    // last one, and one more so that its effect is seen. 0 for a script without events.
    long FramesToFinish(float step) const;
    // Advances the script's clock by step and plays the events now due; true when one of them
    // was quit.
    bool Play(float step);
    // Events not replayed yet.
    std::size_t Remaining() const { return m_script.Remaining(); }

  private:
    void PlayPointer(const InputScript::Event& event);

    InputScript m_script;
    SdlInput& m_input;
    engine::Application& m_app;
    const SdlDisplay& m_display;
    double m_time = 0.0;
};
