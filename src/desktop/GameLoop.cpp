#include "desktop/GameLoop.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "desktop/ArtLibrary.h"
#include "desktop/AssetCodeKeys.h"
#include "desktop/DailyClock.h"
#include "desktop/PixelPainter.h"
#include "desktop/Screenshot.h"
#include "desktop/SdlDisplay.h"
#include "desktop/SdlShareBridge.h"
#include "desktop/SoundLibrary.h"
#include "desktop/StopSignal.h"
#include "engine/CacheFolder.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

#ifdef __EMSCRIPTEN__
#include "desktop/BrowserPage.h"
#endif

GameLoop::GameLoop(const CommandLine& options, SdlDisplay& display,
                   std::optional<InputScript> script, std::uint32_t seed)
    : m_options(options),
      m_display(display),
      m_artCache(
          std::make_shared<AssetCache>(engine::CacheFolder::Default(), "art", AssetCodeKeys::kArt)),
      // Art painted at its size on screen comes through the cache too: a new cell or window
      // size is painted once, not at every start.
      m_renderer(display.Renderer(),
                 [this](const engine::Sprite& sprite, PixelPainter::Size size) {
                     return ArtLibrary::RepaintCached(sprite, size, *m_artCache);
                 }),
      m_input(m_engine.GetInput(), m_engine.GetKeyBindings()),
      m_mixer(!options.headless),
      m_events(display, m_input, m_engine.GetApplication()),
      m_pacer(PacerMode(options, script.has_value())) {
    engine::Random::Seed(seed);
    // A replay of a recorded session plays on the saved data it started from, in memory.
    std::unique_ptr<engine::PreferenceStore> replayed =
        script ? ScriptPlayer::SavedStore(*script) : nullptr;
    m_engine.UsePreferenceStore(replayed ? std::move(replayed) : OpenStore());
    m_engine.GetApplication().UseShareBridge(std::make_unique<SdlShareBridge>());
#ifdef __EMSCRIPTEN__
    m_engine.GetApplication().GetUrlOpener().SetLauncher(BrowserPage::OpenLink);
    m_engine.GetApplication().SetCanQuit(false);
    m_input.UseTouches();
#endif
    ArtLibrary::RegisterAll(m_artCache);
    RegisterSounds(options.headless);
    m_day = script && script->Day() ? *script->Day() : DailyClock::Today();
    if (script && script->Language()) {
        m_engine.GetApplication().SetSystemLanguage(*script->Language());
    }
    if (script) {
        m_script.emplace(std::move(*script), m_input, m_engine.GetApplication(), display);
    }
    if (!options.recordFile.empty()) {
        m_recorder.emplace(seed);
        m_recorder->SetDay(m_day);
        m_recorder->StartsFrom(m_engine.GetApplication().GetSystemLanguage(),
                               m_engine.GetPreferences().Entries());
        m_input.RecordTo(&*m_recorder);
    }
    if (options.frames) {
        m_frameLimit = options.frames;
    } else if (options.headless) {
        const long scripted = m_script ? m_script->FramesToFinish(FramePacer::kFixedStep) : 0;
        m_frameLimit = scripted > 0 ? scripted : CommandLine::kDefaultHeadlessFrames;
    }
    int width = 0;
    int height = 0;
    display.DrawableSize(width, height);
    m_engine.GetApplication().SetScreenSize(width, height);
    const bool remembered =
        m_engine.GetPreferences().GetInt(engine::Application::kFullscreenSaveKey) != 0;
    m_engine.GetApplication().SetFullscreen(options.fullscreen || remembered);
    // A page may go fullscreen only on a gesture: in a browser the first frame's FollowFullscreen
    // asks, and the switch shows the answer.
#ifndef __EMSCRIPTEN__
    m_display.SetFullscreen(options.fullscreen || remembered);
#endif
}

std::unique_ptr<engine::PreferenceStore> GameLoop::OpenStore() {
    const std::filesystem::path folder = engine::DataFolder::Path();
    if (folder.empty()) {
        engine::Log::Warning(
            "No home folder and no data folder given: progress is kept for this run only");
        return std::make_unique<engine::PreferenceStore>();
    }
    return std::make_unique<engine::PreferenceStore>(folder / "preferences.db");
}

void GameLoop::RegisterSounds(bool headless) {
    // Nothing is mixed without a sound device, so the clips are only timed, never made.
    if (headless) {
        SoundLibrary::RegisterSilent();
        return;
    }
    m_soundCache.emplace(engine::CacheFolder::Default(), "sound", AssetCodeKeys::kSound);
    SoundLibrary::RegisterAll(*m_soundCache);
}

// After the first frame, so that a start without a cache is not slowed by writing one, and
// now and then for art painted since at new sizes.
void GameLoop::SaveCaches() {
    m_artCache->Save();
    if (m_soundCache) {
        m_soundCache->Save();
    }
}

int GameLoop::Run() {
    while (!LimitReached() && Frame()) {
    }
    return Finish();
}

int GameLoop::Finish() {
    if (m_frame == 0 && !m_options.screenshotFile.empty()) {
        int width = 0;
        int height = 0;
        m_display.DrawableSize(width, height);
        m_renderer.Draw(m_engine, width, height);
        WriteScreenshot(width, height);
    }
    SaveCaches();
    ReportUnplayedEvents();
    // The frame end commits too; this covers a run that ends without a frame.
    m_engine.GetPreferences().Commit();
    if (m_recorder && !m_recorder->Write(m_options.recordFile)) {
        m_recordingFailed = true;
    }
    if (m_screenshotFailed || m_recordingFailed) {
        return 1;
    }
    const int signal = StopSignal::Received();
    return signal != 0 ? StopSignal::ExitStatus(signal) : 0;
}

FramePacer::Mode GameLoop::PacerMode([[maybe_unused]] const CommandLine& options,
                                     [[maybe_unused]] bool scripted) {
#ifdef __EMSCRIPTEN__
    return FramePacer::Mode::BrowserDriven;
#else
    if (options.headless) {
        return FramePacer::Mode::FixedSteps;
    }
    // A run that is recorded or replayed must see its input on the same frames as the other.
    if (scripted || !options.recordFile.empty()) {
        return FramePacer::Mode::FixedStepsInRealTime;
    }
    return FramePacer::Mode::Measured;
#endif
}

bool GameLoop::Frame() {
    engine::Application& app = m_engine.GetApplication();
    if (m_recorder) {
        m_recorder->SetInputScale(m_display.InputScale());
    }
    bool quit = m_events.Pump();
    m_renderer.Forget(m_events.TakeRenderLoss());
    // Checked with the events, so a signal ends the run like a quit: this frame is the last.
    quit = StopSignal::Received() != 0 || quit;
    const float step = m_pacer.NextStep();
    // A minimised window stops the game, but only once the game has heard that the focus went,
    // so that it can open its pause screen first.
    if (app.IsPaused() && !app.FocusChangePending()) {
        if (!quit) {
            m_pacer.WhilePaused();
        }
        return !quit;
    }
    if (m_script && m_script->Play(step)) {
        quit = true;
    }
    m_input.UpdateAxes(step);
    if (m_recorder) {
        // The game hears only where the focus stands when a frame plays, so that is recorded.
        if (app.IsFocused() != m_recordedFocus) {
            m_recordedFocus = app.IsFocused();
            m_recorder->Focus(m_recordedFocus);
        }
        m_recorder->FrameSeen(step);
    }

    int width = 0;
    int height = 0;
    m_display.DrawableSize(width, height);
    app.SetScreenSize(width, height);
    m_engine.Tick(step);
    FollowFullscreen();
    m_mixer.Sync(m_engine.GetScene());
    const bool last = quit || app.QuitRequested() || (m_frameLimit && m_frame + 1 >= *m_frameLimit);
    if (last && !m_options.screenshotFile.empty()) {
        // Read back from what this frame draws: a window's target need not keep the pixels of
        // a frame presented before.
        m_renderer.Forget(SdlRenderer::Loss::Frame);
    }
    m_renderer.Draw(m_engine, width, height);
    ++m_frame;
    if (last && !m_options.screenshotFile.empty()) {
        WriteScreenshot(width, height);
    }
    // A frame like the one on screen is not presented again (nor its wait for the display).
    if (m_renderer.Drew()) {
        m_display.Present();
    }
    if (m_frame == 1) {
        // The start-up benchmark times the run to this line.
        engine::Log::Info("First frame shown");
    }
    if (m_frame % kCacheSaveFrames == 1) {
        SaveCaches();
    }
    m_pacer.WaitForFrameEnd(FrameRate());
    return !last;
}

void GameLoop::FollowFullscreen() {
#ifdef __EMSCRIPTEN__
    engine::Application& app = m_engine.GetApplication();
    app.SetFullscreen(BrowserPage::FollowFullscreen(app.IsFullscreen()));
    const bool fullscreen = app.IsFullscreen();
#else
    const bool fullscreen = m_engine.GetApplication().IsFullscreen();
    m_display.SetFullscreen(fullscreen);
#endif
    engine::PreferenceStore& preferences = m_engine.GetPreferences();
    if ((preferences.GetInt(engine::Application::kFullscreenSaveKey) != 0) != fullscreen) {
        preferences.SetInt(engine::Application::kFullscreenSaveKey, fullscreen ? 1 : 0);
    }
}

int GameLoop::FrameRate() const {
    const int target = m_engine.GetTime().TargetFrameRate();
    if (m_engine.GetApplication().IsFocused()) {
        return target;
    }
    return target > 0 ? std::min(target, kUnfocusedFrameRate) : kUnfocusedFrameRate;
}

void GameLoop::WriteScreenshot(int width, int height) {
    if (!Screenshot::Write(m_renderer, m_options.screenshotFile, width, height)) {
        m_screenshotFailed = true;
    }
}

void GameLoop::ReportUnplayedEvents() const {
    if (!m_script || !LimitReached() || m_script->Remaining() == 0) {
        return;
    }
    std::fprintf(stderr,
                 "meadowdash: --frames %ld ended the run before %zu input-script events were "
                 "replayed\n",
                 *m_frameLimit, m_script->Remaining());
}
