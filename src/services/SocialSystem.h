#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Node;
}  // namespace engine

namespace QuillmoorSocial {

// The game's links to the outside: the store page, the feedback address and the rate panel.
// One per application: the first one created registers itself and survives scene loads; a later
// one destroys its own node and its settings are never used. Addresses open through the
// application's engine::UrlOpener, never through a shell; every address that cannot be opened
// there (this one's, the privacy policy's, any other) is announced in a notice (a one-button
// popup). Main loop only.
//
// The scene settings must be in place before the component is created (build it from a
// template): creation registers it and Start completes the store links.
class SocialSystem final : public engine::Component {
  public:
    // Written as a plain integer, 1 once the player has answered the rate panel.
    static constexpr std::string_view RATED_KEY = "Rated";
    // Seconds RateInProgress stays set after the panel closes.
    static constexpr float RATE_IN_PROGRESS_LINGER = 1.0F;

    SocialSystem() = default;
    SocialSystem(const SocialSystem&) = delete;
    SocialSystem& operator=(const SocialSystem&) = delete;

    // Scene settings
    // The game's package identifier in the store; appended to shareLinkAndroid at Start.
    std::string AndroidPackageName = "com.example.meadowdash";
    // Not used on this platform; appended to shareLinkiOS at Start.
    std::string IOSAppId = "Get it from itunes connect";
    // The store's app page without the package; the host is ours to choose.
    std::string shareLinkAndroid = "https://store.example.com/store/apps/details?id=";
    // Not used on this platform.
    std::string shareLinkiOS = "https://apps.example.com/app/id";
    // Not used.
    std::string ShareLinkOtherPlatform;
    // First part of every feedback mail's subject.
    std::string MailSubject = "Game Title";
    // Recipient of feedback mails.
    std::string Email = "support@example.com";
    std::string SubjectNormalRate = "Normal rate";
    std::string SubjectNegativeRate = "Negative rate";
    // The rate panel, shown by OpenRatePanel and hidden by CloseRatePanel. May be empty.
    engine::Ref<engine::Node> rateCanvasAndroid;
    // Not used on this platform.
    engine::Ref<engine::Node> rateCanvasIOS;
    // Localization key of the message shown when an address could not be opened.
    std::string linkFailedMessageKey = "message_link_failed";

    // The registered instance; null when there is none.
    static SocialSystem* Instance();

    // The store page of the game: shareLinkAndroid as completed at Start.
    const std::string& GetShareLink() const { return shareLinkAndroid; }
    // Opens the rate panel unless the player has already answered it.
    void RatePopUp();
    // Opens the rate panel whether or not the player has answered it (a settings button).
    void OpenRatePanel();
    // Hides the rate panel; RateInProgress clears RATE_IN_PROGRESS_LINGER seconds (engine time)
    // later.
    void CloseRatePanel();
    // The three answers: each records that the player answered, closes the panel and then opens
    // the store page (positive) or a feedback mail (neutral, negative).
    void PositiveFeedback();
    void NeutralFeedback();
    void NegativeFeedback();
    // Opens a mail to email whose subject reads "MailSubject (platform) - subject".
    void SendEmail(const std::string& email, const std::string& subject);
    // True from opening the rate panel until RATE_IN_PROGRESS_LINGER seconds after it closes.
    bool RateInProgress() const { return m_rateInProgress; }
    // Whether the player has answered the rate panel (the stored RATED_KEY is 1).
    static bool HasRated();

    // Escapes text for a mail subject: UTF-8 bytes and reserved characters as %XX, a space as
    // "%20", which mail programs read as a space (unlike a form's "+").
    static std::string MyEscapeURL(std::string_view text);

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    static void StoreRated();
    void OpenUrl(const std::string& url);
    void OnLinkFailed(const std::string& url);
    engine::Routine ClearRateInProgress(float delay);

    bool m_rateInProgress = false;
    // A copy that found another registered destroys itself and does nothing else.
    bool m_duplicate = false;
};

}  // namespace QuillmoorSocial
