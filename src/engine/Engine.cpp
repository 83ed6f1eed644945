#include "engine/Engine.h"

#include <cassert>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {
Engine* g_instance = nullptr;
}  // namespace

Engine::Engine() {
    if (g_instance != nullptr) {
        throw std::logic_error("Only one engine may exist at a time");
    }
    // Registered before the scene is built, so that Instance() already answers during its
    // construction.
    g_instance = this;
    m_preferences = std::make_unique<PreferenceStore>();
    m_scene = std::make_unique<Scene>(*this);
}

Engine::Engine(Nested) : m_nested(true) {
    Engine* const running = std::exchange(g_instance, this);
    m_preferences = std::make_unique<PreferenceStore>();
    m_scene = std::make_unique<Scene>(*this);
    g_instance = running;
}

Engine::Inside::Inside(Engine& engine) : m_before(std::exchange(g_instance, &engine)) {}

Engine::Inside::~Inside() {
    g_instance = m_before;
}

void Engine::UsePreferenceStore(std::unique_ptr<PreferenceStore> store) {
    if (!store) {
        throw std::invalid_argument("A preference store is required");
    }
    // The null check comes first, so a refused call leaves the old store in use.
    m_preferences->Commit();
    m_preferences = std::move(store);
}

Engine::~Engine() {
    // The scene's hooks reach their own engine, a nested one too.
    Engine* const running = std::exchange(g_instance, this);
    m_scene.reset();
    // Destroying the store commits, waiting longer for a busy file than a frame's commit does.
    m_preferences.reset();
    g_instance = m_nested ? running : nullptr;
}

Engine& Engine::Instance() {
    assert(g_instance != nullptr && "no engine exists");
    return *g_instance;
}

Engine* Engine::TryInstance() {
    return g_instance;
}

void Engine::Tick(float deltaSeconds) {
    assert(!m_scene->IsRunning() && "Tick is not re-entrant");
    m_time.Advance(deltaSeconds);
    m_input.BeginFrame();
    m_scene->BeginFrame();
    m_application.AnnounceFocusChange();
    // Reaps the address handlers that have ended and announces those that failed.
    m_application.GetUrlOpener().Poll(m_time.TimeSinceStart());
    m_scene->RunStart();
    m_physics.Step(*m_scene);
    m_scene->RunUpdate();
    m_scene->RunRoutines();
    m_scene->RunLateUpdate();
    m_scene->EndFrame();
    m_preferences->Commit();
}

}  // namespace engine
