/*
 * Adds one button to the base popup and supplies BindButton, which the two-button popup reuses for
 * its second button. Init remembers the label's original text, Set binds the button to a record
 * and may replace the label, and Reset puts the original back. Init has to come first, since
 * without it there is no label to change or restore.
 */
#include "services/PopupMessagePositiveAction.h"

#include <stdexcept>
#include <utility>

#include "common/AudioController.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Text.h"

// The record must not be null, as its button text is read here.
void PopupMessagePositiveAction::Set(std::shared_ptr<PopupFactory::PopupInfo> info) {
    Popup::Set(info);
    BindButton(positiveActionButton.Get(), info, &PopupFactory::PopupInfo::onPositiveAction);
    SetPositiveButtonText(info->positiveButtonText);
}

// With no text the label keeps what it shows, so a label from an earlier record stays until Reset.
void PopupMessagePositiveAction::SetPositiveButtonText(const std::optional<std::string>& text) {
    if (text && m_positiveActionbuttonText) {
        m_positiveActionbuttonText->text = *text;
    }
}

bool PopupMessagePositiveAction::Init() {
    if (!Popup::Init()) {
        return false;
    }
    // Inactive widgets count: the base Init has just deactivated the whole popup.
    if (const engine::Button* button = positiveActionButton.Get()) {
        m_positiveActionbuttonText = button->GetNode().GetComponentInChildren<engine::Text>(true);
        if (m_positiveActionbuttonText) {
            m_initPositiveActionbuttonText = m_positiveActionbuttonText->text;
        }
    }
    return true;
}

void PopupMessagePositiveAction::Reset() {
    Popup::Reset();
    if (m_positiveActionbuttonText) {
        m_positiveActionbuttonText->text = m_initPositiveActionbuttonText;
    }
}

void PopupMessagePositiveAction::BindButton(engine::Button* button,
                                            std::shared_ptr<PopupFactory::PopupInfo> info,
                                            engine::Event<> PopupFactory::PopupInfo::*action) {
    if (button == nullptr) {
        return;
    }
    // Without clearing, a second Set would leave the earlier record's action on the button as
    // well.
    button->onClick.Clear();
    button->onClick.Add([self = engine::Ref<Popup>(this), info = std::move(info), action] {
        // The record is read at press time, so callbacks added to it after Set still run. They run
        // before Hide, while the popup still counts as displayed, so a record they create is
        // queued behind it.
        const engine::Event<>& callbacks = (*info).*action;
        if (!callbacks.Empty()) {
            callbacks.Raise();
        }
        // A scene without sound must not leave the popup stuck on screen.
        try {
            AudioController::PlaySFX(AudioController::uiButton());
        } catch (const std::runtime_error&) {
            engine::Log::Error("Popup button sound: no AudioController in the scene");
        }
        if (Popup* popup = self.Get()) {
            popup->Hide();
        }
    });
}
