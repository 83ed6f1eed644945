/*
 * Fills a popup's optional widgets from a record and carries the popup through showing and hiding.
 * Set resets the widgets, fills them in and installs the hide callback; Show activates the node,
 * and Hide raises onHidden before deactivating it. Init is reached from Awake or from Set,
 * whichever comes first, and m_init keeps a later call from deactivating a popup already on
 * screen.
 */
#include "services/Popup.h"

#include <stdexcept>
#include <utility>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace {

void ShowPart(const engine::Component* widget, bool show) {
    if (widget != nullptr) {
        widget->GetNode().SetActive(show);
    }
}

}  // namespace

void Popup::Show() {
    StopAllRoutines();
    GetNode().SetActive(true);
}

void Popup::Hide() {
    // The factory's handler destroys this popup, at once when no frame is running.
    const engine::Ref<engine::Node> node(&GetNode());
    if (!onHidden.Empty()) {
        onHidden.Raise(*this);
    }
    if (engine::Node* alive = node.Get()) {
        alive->SetActive(false);
    }
}

bool Popup::IsShowing() const {
    return GetNode().ActiveInHierarchy();
}

void Popup::Set(std::shared_ptr<PopupFactory::PopupInfo> info) {
    if (!info) {
        throw std::invalid_argument("Popup record is null");
    }
    // The popup raises the record's own list, so that it keeps what the factory added to it.
    Set(info->title, info->icon, info->message,
        [info](Popup& popup) { info->onHidden.Raise(popup); });
}

bool Popup::Init() {
    if (m_init) {
        return false;
    }
    m_init = true;
    GetNode().SetActive(false);
    return true;
}

void Popup::Reset() {
    Init();
    ShowPart(iconHolder.Get(), false);
}

void Popup::Set(const std::string& title, std::shared_ptr<const engine::Sprite> icon,
                const std::string& message, PopupEvent::Callback onHiddenCallback) {
    // Reset has to come before the callback is installed: the first Init deactivates the node, and
    // the OnDisable that follows empties onHidden.
    Reset();

    engine::Text* messageText = messageHolder.Get();
    if (message.empty() || messageText == nullptr) {
        ShowPart(messageText, false);
    } else {
        messageText->text = message;
        ShowPart(messageText, true);
    }

    engine::Text* titleText = titleHolder.Get();
    if (title.empty()) {
        ShowPart(titleText, false);
    } else {
        if (titleText != nullptr) {
            titleText->text = title;
        }
        // ShowPart ignores a null widget, so only the assignment above needs its own test.
        ShowPart(titleText, true);
    }

    engine::Image* iconImage = iconHolder.Get();
    if (!icon || iconImage == nullptr) {
        ShowPart(iconImage, false);
    } else {
        iconImage->sprite = std::move(icon);
        ShowPart(iconImage, true);
    }

    // Clearing first makes a second Set replace the earlier callback instead of running both.
    onHidden.Clear();
    if (onHiddenCallback) {
        onHidden.Add(std::move(onHiddenCallback));
    }
}

void Popup::Awake() {
    Init();
}

void Popup::OnDisable() {
    onHidden.Clear();
}
