/*
 * Hands a subject and a body to the platform's share bridge and turns the outcome into a popup
 * where one is called for. ShareGame takes its link from SocialSystem and goes through ShareText,
 * so both report results the same way. Awake and OnDestroy maintain the registration that Instance
 * reads.
 */
#include "services/ShareSystem.h"

#include "common/TextLookup.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "engine/ShareBridge.h"
#include "services/PopupFactory.h"
#include "services/SocialSystem.h"

namespace QuillmoorSocial {

ShareSystem* ShareSystem::Instance() {
    return engine::SceneInstance<ShareSystem>::Registered();
}

void ShareSystem::Awake() {
    engine::SceneInstance<ShareSystem>::Register(*this);
}

void ShareSystem::OnDestroy() {
    engine::SceneInstance<ShareSystem>::Forget(*this);
}

void ShareSystem::ShareGame() {
    const SocialSystem* social = SocialSystem::Instance();
    if (social == nullptr) {
        engine::Log::Warning("Nothing to share: there is no SocialSystem");
        return;
    }
    // The link is complete only once SocialSystem::Start has appended the package name; an earlier
    // call would share the bare prefix.
    ShareText(GetEngine().GetApplication().ProductName(), social->GetShareLink());
}

void ShareSystem::ShareText(const std::string& subject, const std::string& body) {
    const engine::ShareBridge::Outcome outcome =
        GetEngine().GetApplication().GetShareBridge().Share(subject, body);
    switch (outcome) {
        case engine::ShareBridge::Outcome::CopiedToClipboard:
            ShowMessage(copiedMessageKey);
            break;
        case engine::ShareBridge::Outcome::Failed:
            ShowMessage(failedMessageKey);
            break;
        case engine::ShareBridge::Outcome::Shared:
            break;
    }
}

void ShareSystem::ShowMessage(const std::string& key) const {
    // Without a PopupFactory the notice is dropped; the outcome of the share is not affected.
    if (PopupFactory* popups = PopupFactory::instance()) {
        popups->CreatePopup(TextLookup::Get(key));
    }
}

}  // namespace QuillmoorSocial
