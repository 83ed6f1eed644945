#include "scene/SaveFailureNotice.h"

#include <memory>

#include "common/TextLookup.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Node.h"
#include "engine/PreferenceStore.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "services/PopupFactory.h"
#include "services/PopupMessagePositiveNegativeAction.h"
#include "session/GameplaySession.h"

namespace {

// The popup templates carry two buttons; a notice needs only the positive one, centred.
void KeepOneButton(Popup* popup) {
    auto* buttons = dynamic_cast<PopupMessagePositiveNegativeAction*>(popup);
    if (buttons == nullptr) {
        return;
    }
    engine::Button* negative = buttons->negativeActionButton.Get();
    engine::Button* positive = buttons->positiveActionButton.Get();
    if (negative != nullptr) {
        negative->GetNode().SetActive(false);
    }
    if (positive == nullptr) {
        return;
    }
    if (auto* rect = positive->GetNode().GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({0.0F, rect->AnchoredPosition().y});
    }
    // The popup may have given the focus to the button that is now gone.
    auto* events = popup->GetScene().FindObjectOfType<engine::EventSystem>();
    if (events != nullptr && negative != nullptr && events->FocusedButton() == negative) {
        events->SetFocus(positive);
    }
}

}  // namespace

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
    if (const GameplaySession* play = session.Get(); play != nullptr && play->IsPlaying()) {
        return;
    }
    // Quietly: the scene may not have its factory yet.
    PopupFactory* popups = engine::SceneInstance<PopupFactory>::Find();
    if (popups == nullptr || popups->popupActive()) {
        return;
    }
    auto info = std::make_shared<PopupFactory::PopupInfo>(
        PopupFactory::PopupType::MessagePositiveNegativeAction, TextLookup::Get(titleKey),
        TextLookup::Get(messageKey), nullptr);
    info->positiveButtonText = TextLookup::Get(buttonKey);
    m_shown = true;
    KeepOneButton(popups->CreatePopup(info));
}
