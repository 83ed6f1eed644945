#pragma once

#include <string>

#include "engine/Component.h"

namespace QuillmoorSocial {

// Shares a text through the platform's engine::ShareBridge. The latest one created is the
// Instance. Where the bridge only copies the text to the clipboard, or the share fails, a
// notice (a one-button popup) says so.
class ShareSystem final : public engine::Component {
  public:
    ShareSystem() = default;
    ShareSystem(const ShareSystem&) = delete;
    ShareSystem& operator=(const ShareSystem&) = delete;

    // Scene settings
    // Localization key of the message shown after a copy to the clipboard.
    std::string copiedMessageKey = "message_link_copied";
    // Localization key of the message shown when nothing could be shared.
    std::string failedMessageKey = "message_share_failed";

    // The latest one created; null when it is gone.
    static ShareSystem* Instance();

    // Shares the store link (SocialSystem::GetShareLink) under the application's product name.
    // Without a SocialSystem nothing is shared and a warning is logged.
    void ShareGame();
    // Shares body; subject is the share's title.
    void ShareText(const std::string& subject, const std::string& body);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowMessage(const std::string& key) const;
};

}  // namespace QuillmoorSocial
