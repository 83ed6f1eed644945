/*
 * Diverts SDL's log output into engine::Log for as long as one bridge object lives, and puts the
 * earlier output function back when that object is destroyed.
 */
#include "desktop/SdlLogBridge.h"

#include <string>

#include "engine/Log.h"

namespace {

engine::LogLevel LevelFor(SDL_LogPriority priority) {
    switch (priority) {
        case SDL_LOG_PRIORITY_WARN:
            return engine::LogLevel::Warning;
        case SDL_LOG_PRIORITY_ERROR:
        case SDL_LOG_PRIORITY_CRITICAL:
            return engine::LogLevel::Error;
        default:
            return engine::LogLevel::Info;
    }
}

void Forward(void* /*data*/, int /*category*/, SDL_LogPriority priority, const char* message) {
    engine::Log::Write(LevelFor(priority),
                       std::string("SDL: ") + (message != nullptr ? message : ""));
}

}  // namespace

SdlLogBridge::SdlLogBridge() {
    // Has to come before the set call: afterwards SDL would hand back Forward itself.
    SDL_LogGetOutputFunction(&m_previous, &m_previousData);
    SDL_LogSetOutputFunction(&Forward, nullptr);
}

SdlLogBridge::~SdlLogBridge() {
    SDL_LogSetOutputFunction(m_previous, m_previousData);
}
