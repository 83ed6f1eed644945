#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "desktop/AssetCache.h"
#include "desktop/CommandLine.h"
#include "desktop/EventPump.h"
#include "desktop/FramePacer.h"
#include "desktop/InputRecorder.h"
#include "desktop/InputScript.h"
#include "desktop/ScriptPlayer.h"
#include "desktop/SdlAudioMixer.h"
#include "desktop/SdlInput.h"
#include "desktop/SdlRenderer.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"

class SdlDisplay;

// One engine and the front end around it: the preference store in the data folder, the drawn
// art and synthesized sounds (read from the cache folder when it holds them; a headless run
// makes no sound and synthesizes none), input, sound output and drawing to the display, frame
// by frame. The random source starts from seed, so the same seed, input and saved data play the
// same run.
class GameLoop final {
  public:
    GameLoop(const CommandLine& options, SdlDisplay& display, std::optional<InputScript> script,
             std::uint32_t seed);

    // Empty until the caller builds the scene's content.
    engine::Scene& GetScene() { return m_engine.GetScene(); }
    // The day the run makes its daily level for: the input script's day line, else today by
    // the system clock (DailyClock).
    std::int64_t Day() const { return m_day; }
    const engine::Application& GetApplication() const { return m_engine.GetApplication(); }
    // Plays frames until the player, the script or the game quits, the frame limit is reached
    // or a StopSignal arrives; then writes the --record file, if asked. Returns the exit status:
    // 0, 1 when the screenshot or the recording could not be written, or StopSignal::ExitStatus
    // for a run a signal stopped.
    int Run();
    // Run in parts, for a platform whose own loop calls each frame (the browser): Frame plays
    // one frame and is false when it was the last; Finish then does what Run does after it.
    bool Frame();
    int Finish();

  private:
    // An unfocused window keeps playing (the game shows its pause screen) at a rate that spares
    // the processor.
    static constexpr int kUnfocusedFrameRate = 20;
    // Frames between writes of what the caches gained (a write only when they did).
    static constexpr long kCacheSaveFrames = 300;

    static FramePacer::Mode PacerMode(const CommandLine& options, bool scripted);

    // The store in the data folder; one in memory, with a warning, when there is no folder.
    static std::unique_ptr<engine::PreferenceStore> OpenStore();
    void RegisterSounds(bool headless);
    void SaveCaches();

    // The frame rate to wait for: the game's target, lowered while the window is unfocused.
    int FrameRate() const;
    // Puts the window as the game asks and remembers it; the store commits at the next frame.
    void FollowFullscreen();
    bool LimitReached() const { return m_frameLimit && m_frame >= *m_frameLimit; }
    void WriteScreenshot(int width, int height);
    void ReportUnplayedEvents() const;

    const CommandLine& m_options;
    SdlDisplay& m_display;
    // Kept for the run, so that art drawn later (at another size) is cached as well.
    // Shared with the art registered to be painted on first use, which outlives the loop.
    std::shared_ptr<AssetCache> m_artCache;
    // Empty in a headless run, which makes no sound.
    std::optional<AssetCache> m_soundCache;
    engine::Engine m_engine;
    SdlRenderer m_renderer;
    SdlInput m_input;
    SdlAudioMixer m_mixer;
    EventPump m_events;
    FramePacer m_pacer;
    std::optional<ScriptPlayer> m_script;
    std::optional<InputRecorder> m_recorder;
    std::int64_t m_day = 0;
    // The window's focus as the recording last wrote it; a run starts focused.
    bool m_recordedFocus = true;
    // The frames a run plays: --frames when given; headless, enough for the input script's
    // last event (or the default count); otherwise until the player quits.
    std::optional<long> m_frameLimit;
    long m_frame = 0;
    bool m_screenshotFailed = false;
    bool m_recordingFailed = false;
};
