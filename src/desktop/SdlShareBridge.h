#pragma once

#include <string>

#include "engine/ShareBridge.h"

// Sharing on the desktop: there is no share sheet, so the text goes to the system clipboard for
// the player to paste wherever they like. Needs SDL's video subsystem running.
class SdlShareBridge final : public engine::ShareBridge {
  public:
    // CopiedToClipboard, or Failed (with a warning in the log) when SDL refuses the text.
    Outcome Share(const std::string& subject, const std::string& text) override;
};
