/*
 * Adds a second button by following each step of the one-button popup: every override calls the
 * parent version first, then does the same for the negative button. BindButton is shared, and the
 * member pointer passed to it decides which of the record's events a press raises.
 */
#include "services/PopupMessagePositiveNegativeAction.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"

void PopupMessagePositiveNegativeAction::Set(std::shared_ptr<PopupFactory::PopupInfo> info) {
    PopupMessagePositiveAction::Set(info);
    BindButton(negativeActionButton.Get(), info, &PopupFactory::PopupInfo::onNegativeAction);
    SetNegativeButtonText(info->negativeButtonText);
}

void PopupMessagePositiveNegativeAction::Hide() {
    PopupMessagePositiveAction::Hide();
}

void PopupMessagePositiveNegativeAction::SetNegativeButtonText(
    const std::optional<std::string>& text) {
    if (text && m_negativeActionbuttonText) {
        m_negativeActionbuttonText->text = *text;
    }
}

// Stops when the parent reports false, leaving the negative label unset; SetNegativeButtonText and
// Reset then skip it.
bool PopupMessagePositiveNegativeAction::Init() {
    if (!PopupMessagePositiveAction::Init()) {
        return false;
    }
    if (const engine::Button* button = negativeActionButton.Get()) {
        m_negativeActionbuttonText = button->GetNode().GetComponentInChildren<engine::Text>(true);
        if (m_negativeActionbuttonText) {
            m_initNegativeActionButtonText = m_negativeActionbuttonText->text;
        }
    }
    return true;
}

void PopupMessagePositiveNegativeAction::Reset() {
    PopupMessagePositiveAction::Reset();
    if (m_negativeActionbuttonText) {
        m_negativeActionbuttonText->text = m_initNegativeActionButtonText;
    }
}
