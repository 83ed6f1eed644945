/*
 * Turns records into popup copies under the factory's node and moves them through a queue.
 * CreatePopup with a record checks its template, queues it and calls DisplayNextPopup unless
 * m_popupDisplayed is set; that call makes the copy, adds the factory's handler to the record,
 * fills the popup and shows it. When the popup hides, the handler reaches OnPopupHidden, which
 * brings up the next record and then destroys the old copy. Simple popups skip the queue but share
 * the handler, the background panel and m_popupDisplayed, so a record created while one is up has
 * to wait.
 */
#include "services/PopupFactory.h"

#include <cstddef>
#include <stdexcept>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "services/Popup.h"

PopupFactory::PopupInfo::PopupInfo(PopupType type, std::string titleText, std::string messageText,
                                   std::function<void(Popup&)> onHiddenCallback)
    : popupType(type), title(std::move(titleText)), message(std::move(messageText)) {
    // An empty function is kept out of the list, because calling an empty std::function throws
    // std::bad_function_call. The longer constructors delegate to the shorter ones and test only
    // the callback they add.
    if (onHiddenCallback) {
        onHidden.Add(std::move(onHiddenCallback));
    }
}

PopupFactory::PopupInfo::PopupInfo(PopupType type, std::string titleText, std::string messageText,
                                   std::function<void()> onPositiveActionCallback,
                                   std::function<void(Popup&)> onHiddenCallback)
    : PopupInfo(type, std::move(titleText), std::move(messageText), std::move(onHiddenCallback)) {
    if (onPositiveActionCallback) {
        onPositiveAction.Add(std::move(onPositiveActionCallback));
    }
}

PopupFactory::PopupInfo::PopupInfo(PopupType type, std::string titleText, std::string messageText,
                                   std::function<void()> onPositiveActionCallback,
                                   std::function<void()> onNegativeActionCallback,
                                   std::function<void(Popup&)> onHiddenCallback)
    : PopupInfo(type, std::move(titleText), std::move(messageText),
                std::move(onPositiveActionCallback), std::move(onHiddenCallback)) {
    if (onNegativeActionCallback) {
        onNegativeAction.Add(std::move(onNegativeActionCallback));
    }
}

PopupFactory* PopupFactory::instance() {
    return engine::SceneInstance<PopupFactory>::Find(engine::WhenMissing::LogError,
                                                     "Missing PopupFactory");
}

void PopupFactory::Awake() {
    engine::SceneInstance<PopupFactory>::Register(*this);
    m_popupsQueue.clear();
    m_popupsDisplayed.clear();
    if (engine::Node* panel = backgroundPanel.Get()) {
        panel->SetActive(false);
    }
}

Popup* PopupFactory::CreatePopup(std::shared_ptr<PopupInfo> info) {
    if (!info) {
        throw std::invalid_argument("Popup record is null");
    }
    // Checked before queuing: a record that cannot be shown would otherwise surface only when
    // its turn came, with the factory already marked as showing a popup.
    TemplateFor(info->popupType);
    m_popupsQueue.push_back(std::move(info));
    if (!m_popupDisplayed) {
        return DisplayNextPopup();
    }
    return nullptr;
}

void PopupFactory::CreatePopup(const std::string& message) {
    // The sign is tested before the cast, because -1 as std::size_t would be a huge bound that
    // lets everything in. The popup on screen is not counted: with queueLength 10 and ten records
    // waiting, the next message is dropped. A queueLength of 0 drops messages even when nothing is
    // on screen.
    if (queueLength <= 0 || m_popupsQueue.size() >= static_cast<std::size_t>(queueLength)) {
        return;
    }
    // A message only informs: one button is enough where the scene has the notice's template.
    const auto notice = static_cast<std::size_t>(PopupType::MessagePositiveAction);
    const PopupType type = notice < popupTemplates.size() && popupTemplates[notice].IsValid()
                               ? PopupType::MessagePositiveAction
                               : PopupType::MessagePositiveNegativeAction;
    CreatePopup(std::make_shared<PopupInfo>(type, "", message, nullptr));
}

void PopupFactory::CreatePopup(PopupType type) {
    // Called just for its exception: a type without a template throws here, to the caller, and not
    // later inside another popup's hide handler.
    TemplateFor(type);
    Popup* newest = nullptr;
    if (m_popupDisplayed) {
        for (auto it = m_popupsDisplayed.rbegin(); it != m_popupsDisplayed.rend() && !newest;
             ++it) {
            newest = it->Get();
        }
        // Only simple popups are up: wait for the newest of them instead.
        if (newest == nullptr && m_lastSimplePopup && m_lastSimplePopup->IsShowing()) {
            newest = m_lastSimplePopup.Get();
        }
    }
    if (newest == nullptr) {
        ShowSimplePopup(type);
        return;
    }
    // The callback goes on the live popup, not on its record. It holds the factory through an
    // engine::Ref, so it does nothing once the factory is gone.
    newest->onHidden.Add([factory = engine::Ref<PopupFactory>(this), type](Popup& /*hidden*/) {
        if (PopupFactory* self = factory.Get()) {
            self->ShowSimplePopup(type);
        }
    });
}

Popup* PopupFactory::GetPopup(PopupType type) const {
    return TemplateFor(type).Prototype(GetScene()).GetComponent<Popup>();
}

Popup* PopupFactory::InstantiatePopup(PopupType type) {
    engine::Node& copy = GetScene().Instantiate(TemplateFor(type), &GetNode());
    Popup* popup = copy.GetComponent<Popup>();
    if (popup == nullptr) {
        engine::Log::Error("Popup template holds no Popup component");
        GetScene().Destroy(copy);
    }
    return popup;
}

PopupFactory::PopupType PopupFactory::GetPopupType(const Popup& popup) const {
    const std::string& name = popup.GetNode().Name();
    for (std::size_t i = 0; i < popupTemplates.size(); ++i) {
        if (popupTemplates[i].IsValid() && popupTemplates[i].Name() == name) {
            return static_cast<PopupType>(i);
        }
    }
    throw std::invalid_argument("Given popup is not in the popups list.");
}

Popup* PopupFactory::currentPopup() const {
    if (!m_popupDisplayed || m_popupsDisplayed.empty()) {
        return nullptr;
    }
    Popup* oldest = m_popupsDisplayed.front().Get();
    if (oldest == nullptr || oldest->GetNode().IsDestroyed()) {
        return nullptr;
    }
    return oldest;
}

bool PopupFactory::HideTopmost() {
    const engine::Node& self = GetNode();
    // Later children are drawn over earlier ones, so the walk goes from the last index down: 2, 1,
    // 0 for three children. It must stop after the first Hide, since that may bring up the next
    // queued popup, which the same key press should not hide.
    for (std::size_t i = self.ChildCount(); i-- > 0;) {
        const engine::Node* copy = self.Child(i);
        Popup* popup = copy != nullptr && !copy->IsDestroyed()
                           ? copy->GetComponentInChildren<Popup>()
                           : nullptr;
        if (popup != nullptr && popup->IsShowing()) {
            popup->Hide();
            return true;
        }
    }
    return false;
}

const engine::Template& PopupFactory::TemplateFor(PopupType type) const {
    const auto index = static_cast<std::size_t>(type);
    if (static_cast<int>(type) < 0 || index >= popupTemplates.size() ||
        !popupTemplates[index].IsValid()) {
        throw std::out_of_range("No popup template for this popup type");
    }
    return popupTemplates[index];
}

Popup* PopupFactory::DisplayNextPopup() {
    while (!m_popupsQueue.empty()) {
        std::shared_ptr<PopupInfo> info = std::move(m_popupsQueue.front());
        m_popupsQueue.pop_front();
        // Put back when the template yields no popup. Otherwise a skipped record would leave the
        // factory marked as showing something, and later records would wait for a popup that is
        // not there.
        const bool wasDisplayed = m_popupDisplayed;
        m_popupDisplayed = true;
        engine::Node& copy = GetScene().Instantiate(TemplateFor(info->popupType), &GetNode());
        copy.SetActive(true);
        // A popup deactivates its own node when created, so inactive ones must be searched too.
        Popup* popup = copy.GetComponentInChildren<Popup>(true);
        if (popup == nullptr) {
            // Skipped rather than shown half-made, so the queue keeps moving.
            engine::Log::Error("Popup template holds no Popup component");
            GetScene().Destroy(copy);
            m_popupDisplayed = wasDisplayed;
            continue;
        }
        AddHideHandler(*info);
        popup->Set(info);
        RaiseBackgroundFor(*popup);
        m_popupsDisplayed.emplace_back(popup);
        popup->Show();
        return popup;
    }
    return nullptr;
}

void PopupFactory::ShowSimplePopup(PopupType type) {
    Popup* popup = InstantiatePopup(type);
    if (popup == nullptr) {
        return;
    }
    // Even a popup without content needs a record: Popup::Set refuses null, and the hide handler
    // travels in the record's onHidden.
    auto record = std::make_shared<PopupInfo>(type, "", "", nullptr);
    m_popupDisplayed = true;
    AddHideHandler(*record);
    popup->Set(record);
    RaiseBackgroundFor(*popup);
    m_lastSimplePopup = popup;
    popup->Show();
}

void PopupFactory::AddHideHandler(PopupInfo& info) {
    info.onHidden.Add([factory = engine::Ref<PopupFactory>(this)](Popup& popup) {
        if (PopupFactory* self = factory.Get()) {
            self->OnPopupHidden(popup);
        }
    });
}

// The order matters. The panel goes down first, because DisplayNextPopup may raise it again for
// the next popup. That popup is listed before the hidden one is erased, so the list goes from A to
// A, B to B and m_popupDisplayed stays true; with nothing waiting, the list ends empty and the
// flag is cleared.
void PopupFactory::OnPopupHidden(Popup& popup) {
    if (engine::Node* panel = backgroundPanel.Get()) {
        panel->SetActive(false);
    }
    DisplayNextPopup();
    // The search starts only after DisplayNextPopup, whose emplace_back can invalidate iterators.
    // A simple popup is not in the list, so nothing is erased for it.
    for (auto it = m_popupsDisplayed.begin(); it != m_popupsDisplayed.end(); ++it) {
        if (it->Get() == &popup) {
            m_popupsDisplayed.erase(it);
            break;
        }
    }
    if (m_popupsDisplayed.empty()) {
        m_popupDisplayed = false;
    }
    // The whole copy goes, also when the popup component sits below the copy's root.
    engine::Node* copy = &popup.GetNode();
    // Climbs until the parent is the factory's node: with factory, copy, frame and popup nested in
    // that order, it stops at copy.
    while (copy->Parent() != nullptr && copy->Parent() != &GetNode()) {
        copy = copy->Parent();
    }
    // The climb ended at a root outside the factory, which may hold unrelated nodes, so only the
    // popup's own node is destroyed.
    if (copy->Parent() != &GetNode()) {
        copy = &popup.GetNode();
    }
    GetScene().Destroy(*copy);
}

void PopupFactory::RaiseBackgroundFor(const Popup& popup) {
    if (popup.disableOtherInput) {
        if (engine::Node* panel = backgroundPanel.Get()) {
            panel->SetActive(true);
        }
    }
}
