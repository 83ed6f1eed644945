/*
 * Shares a title and a link, then reads SDL's clipboard to check that it holds the link without
 * the title.
 */
#include "desktop/SdlShareBridge.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "desktop/SdlSession.h"

TEST(SdlShareBridge, TheSharedTextAloneLandsOnTheClipboard) {
    const SdlSession session(true);
    SdlShareBridge bridge;
    const std::string link = "https://store.example.com/store/apps/details?id=a.b";
    EXPECT_EQ(bridge.Share("Meadowdash", link), engine::ShareBridge::Outcome::CopiedToClipboard);
    char* copied = SDL_GetClipboardText();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(std::string(copied), link);
    // SDL allocated the text, so SDL must free it.
    SDL_free(copied);
}
