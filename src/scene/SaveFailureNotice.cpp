/*
 * Polls the preference store each frame and raises a single popup once saving has failed and
 * nothing stands in the way. A check that doesn't pass simply returns, so the next frame tries
 * again.
 */
#include "scene/SaveFailureNotice.h"

#include <memory>

#include "common/TextLookup.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "services/PopupFactory.h"
#include "session/GameplaySession.h"

engine::Template SaveFailureNotice::Template(engine::Ref<GameplaySession> session) {
    return engine::Template("Save notice", [session](engine::Node& node) {
        auto& notice = node.AddComponent<SaveFailureNotice>();
        notice.session = session;
        notice.titleKey = "save_failed_title";
        notice.messageKey = "save_failed_message";
        notice.buttonKey = "button_ok";
    });
}

void SaveFailureNotice::Update() {
    if (m_shown || !GetEngine().GetPreferences().CannotSave()) {
        return;
    }
    // An empty session gives null here, which skips the wait instead of blocking the notice.
    if (const GameplaySession* play = session.Get(); play != nullptr && play->IsPlaying()) {
        return;
    }
    // Quietly: the scene may not have its factory yet.
    PopupFactory* popups = engine::SceneInstance<PopupFactory>::Find();
    if (popups == nullptr || popups->popupActive()) {
        return;
    }
    // The keys are looked up only now, so the texts follow the language in use when the popup
    // appears.
    auto info = std::make_shared<PopupFactory::PopupInfo>(
        PopupFactory::PopupType::MessagePositiveAction, TextLookup::Get(titleKey),
        TextLookup::Get(messageKey), nullptr);
    info->positiveButtonText = TextLookup::Get(buttonKey);
    // Set only once a factory was found free; setting it any earlier would lose the notice on a
    // frame that returns.
    m_shown = true;
    popups->CreatePopup(info);
}
