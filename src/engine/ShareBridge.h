#pragma once

#include <string>

namespace engine {

// Hands a text to whatever the platform offers for sharing it (a share sheet, the clipboard).
// The application owns one (Application::GetShareBridge); the front end puts its own in place
// of the recording stand-in that headless runs and tests keep. Main loop only.
class ShareBridge {
  public:
    // What became of a share: the game tells the player about a copy to the clipboard itself,
    // since nothing else on screen would.
    enum class Outcome { Shared, CopiedToClipboard, Failed };

    ShareBridge() = default;
    ShareBridge(const ShareBridge&) = delete;
    ShareBridge& operator=(const ShareBridge&) = delete;
    ShareBridge(ShareBridge&&) = delete;
    ShareBridge& operator=(ShareBridge&&) = delete;
    virtual ~ShareBridge() = default;

    // subject is the share's title where the platform shows one; text is what is shared.
    virtual Outcome Share(const std::string& subject, const std::string& text) = 0;
};

}  // namespace engine
