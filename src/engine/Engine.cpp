#include "engine/Engine.h"

#include <cassert>
#include <stdexcept>

namespace engine {

namespace {
Engine* g_instance = nullptr;
}  // namespace

Engine::Engine() {
    if (g_instance != nullptr) {
        throw std::logic_error("Only one engine may exist at a time");
    }
    g_instance = this;
    m_scene = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
    m_scene.reset();
    g_instance = nullptr;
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
    m_scene->BeginFrame();
    m_scene->RunStart();
    m_scene->RunUpdate();
    m_scene->RunRoutines();
    m_scene->RunLateUpdate();
    m_scene->EndFrame();
}

}  // namespace engine
