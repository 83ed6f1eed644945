/*
 * Runs the rate panel and opens the store page or a feedback mail through the application's
 * UrlOpener. Awake registers the first instance and marks a later one as a duplicate; Start and
 * OnEnable check that mark, so Awake has to run before them. Each feedback answer stores the rated
 * flag, opens its address and closes the panel. An address that fails to open comes back through
 * OnLinkFailed as a popup.
 */
#include "services/SocialSystem.h"

#include "common/TextLookup.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "engine/UrlOpener.h"
#include "services/PopupFactory.h"

namespace QuillmoorSocial {

namespace {

constexpr const char* kRateRoutine = "RateInProgress";

}  // namespace

SocialSystem* SocialSystem::Instance() {
    return engine::SceneInstance<SocialSystem>::Registered();
}

void SocialSystem::Awake() {
    if (const SocialSystem* registered = Instance(); registered != nullptr && registered != this) {
        m_duplicate = true;
        GetScene().Destroy(GetNode());
        return;
    }
    engine::SceneInstance<SocialSystem>::Register(*this);
    GetScene().KeepAcrossLoads(GetNode());
}

void SocialSystem::Start() {
    if (m_duplicate) {
        return;
    }
    // Appended in place, so running this twice would add the identifier twice. GetShareLink and
    // PositiveFeedback give the full address only after this step.
    shareLinkAndroid += AndroidPackageName;
    shareLinkiOS += IOSAppId;
}

void SocialSystem::OnEnable() {
    if (!m_duplicate) {
        GetEngine().GetApplication().GetUrlOpener().OnFailed.Add(this, &SocialSystem::OnLinkFailed);
    }
}

void SocialSystem::OnDisable() {
    GetEngine().GetApplication().GetUrlOpener().OnFailed.Remove(this, &SocialSystem::OnLinkFailed);
}

void SocialSystem::OnLinkFailed(const std::string& /*url*/) {
    if (PopupFactory* popups = PopupFactory::instance()) {
        popups->CreatePopup(TextLookup::Get(linkFailedMessageKey));
    }
}

void SocialSystem::OnDestroy() {
    engine::SceneInstance<SocialSystem>::Forget(*this);
}

bool SocialSystem::HasRated() {
    // A missing key reads as 0 and so counts as not rated. The value is stored without
    // SaveManager's offset: SaveManager::decrypt would turn the stored 1 into -1294870.
    return engine::Engine::Instance().GetPreferences().GetInt(RATED_KEY, 0) == 1;
}

void SocialSystem::StoreRated() {
    engine::Engine::Instance().GetPreferences().SetInt(RATED_KEY, 1);
}

void SocialSystem::RatePopUp() {
    if (!HasRated()) {
        OpenRatePanel();
    }
}

void SocialSystem::OpenRatePanel() {
    // A linger still running from an earlier close would clear the flag under the open panel.
    StopRoutine(kRateRoutine);
    m_rateInProgress = true;
    if (engine::Node* panel = rateCanvasAndroid.Get()) {
        panel->SetActive(true);
    }
}

void SocialSystem::CloseRatePanel() {
    if (engine::Node* panel = rateCanvasAndroid.Get()) {
        panel->SetActive(false);
    }
    // Restarting the wait makes the linger count from the latest close: with closes at 0 s and 0.6
    // s, the flag clears at about 1.6 s, not 1.0 s.
    StopRoutine(kRateRoutine);
    StartRoutine(kRateRoutine, ClearRateInProgress(RATE_IN_PROGRESS_LINGER));
}

engine::Routine SocialSystem::ClearRateInProgress(float delay) {
    co_await engine::WaitSeconds{delay};
    m_rateInProgress = false;
}

void SocialSystem::PositiveFeedback() {
    // Stored before the address is opened, so the answer counts even if opening fails.
    StoreRated();
    OpenUrl(shareLinkAndroid);
    CloseRatePanel();
}

void SocialSystem::NeutralFeedback() {
    StoreRated();
    SendEmail(Email, SubjectNormalRate);
    CloseRatePanel();
}

void SocialSystem::NegativeFeedback() {
    StoreRated();
    SendEmail(Email, SubjectNegativeRate);
    CloseRatePanel();
}

void SocialSystem::SendEmail(const std::string& email, const std::string& subject) {
    const std::string& platform = GetEngine().GetApplication().Platform();
    const std::string text = MailSubject + " (" + platform + ") - " + subject;
    // Only the subject is escaped; email is inserted as given and must already be in a form a
    // mailto address accepts.
    OpenUrl("mailto:" + email + "?subject=" + MyEscapeURL(text));
}

void SocialSystem::OpenUrl(const std::string& url) {
    GetEngine().GetApplication().GetUrlOpener().Open(url);
}

std::string SocialSystem::MyEscapeURL(std::string_view text) {
    return engine::UrlOpener::Escape(text);
}

}  // namespace QuillmoorSocial
