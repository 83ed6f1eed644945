/*
 * Sends one line at each SDL priority through the bridge and checks the level it gets in the
 * engine's log. Verbose and debug lines arrive as Info, and critical ones as Error.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "desktop/SdlLogBridge.h"
#include "engine/Log.h"

TEST(SdlLogBridge, SdlLinesReachTheEngineLogAtAMatchingLevel) {
    const engine::Log::Capture capture;
    // SDL's default priorities would drop the verbose and debug lines before the bridge saw them.
    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_VERBOSE);
    {
        const SdlLogBridge bridge;
        SDL_LogVerbose(SDL_LOG_CATEGORY_VIDEO, "probing %s", "x11");
        SDL_LogDebug(SDL_LOG_CATEGORY_RENDER, "debug line");
        SDL_Log("info line");
        SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "warn line");
        SDL_LogError(SDL_LOG_CATEGORY_ERROR, "error line");
        SDL_LogCritical(SDL_LOG_CATEGORY_SYSTEM, "critical line");
    }
    // The bridge's scope has ended, so this line must not reach the capture.
    SDL_Log("after the bridge");
    SDL_LogResetPriorities();

    using engine::LogLevel;
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "SDL: probing x11"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "SDL: debug line"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "SDL: info line"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "SDL: warn line"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "SDL: error line"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "SDL: critical line"));
    EXPECT_EQ(capture.Count("after the bridge"), 0);
}
