/*
 * Runs the consent question from start to answer and holds back chosen nodes until there is one.
 * Start either opens the layout that fits the screen or sends the stored choice through
 * ChangeConsent, which saves it, raises the event and activates the waiting nodes. While a layout
 * shows, Update swaps it when the screen's shape changes. The popUp reference, the stored answer
 * and the selectOnOpen flags are shared by these steps, so their order matters.
 */
#include "services/GDPR/GDPRConsentPanel.h"

#include "engine/Application.h"
#include "engine/AssetLibrary.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "engine/UrlOpener.h"

namespace GDPR {

GDPRConsentPanel* GDPRConsentPanel::Instance() {
    return engine::SceneInstance<GDPRConsentPanel>::Registered();
}

void GDPRConsentPanel::Awake() {
    if (const GDPRConsentPanel* registered = Instance();
        registered != nullptr && registered != this) {
        // Another panel is already registered, so this copy leaves before it can register itself
        // or be kept across scene loads.
        GetScene().Destroy(GetNode());
        return;
    }
    engine::SceneInstance<GDPRConsentPanel>::Register(*this);
    GetScene().KeepAcrossLoads(GetNode());
}

void GDPRConsentPanel::OnDestroy() {
    engine::SceneInstance<GDPRConsentPanel>::Forget(*this);
}

void GDPRConsentPanel::Start() {
    // A second copy waiting for its destruction at the end of the frame must not touch the
    // first one's nodes or the stored choice.
    if (Instance() != this) {
        return;
    }
    // Set even when the panel stays closed: a filled popUp is also how EnableAfterConsent knows
    // that the start has run.
    popUp = LayoutForScreen();
    // The waiting nodes go inactive first, whatever state the scene gave them; ChangeConsent
    // brings them back.
    ChangeItemsState(false);
    for (const engine::Ref<engine::Text>& display : policyDisplay) {
        if (engine::Text* text = display.Get()) {
            text->text = policyLink;
        }
    }
    const engine::PreferenceStore& store = GetEngine().GetPreferences();
    personalized = store.GetInt(prefStorageKey, 0) == 1;
    if (store.GetInt(prefFirstTimeKey, 1) == 1) {
        OpenPopUp();
        return;
    }
    // A returning player's choice takes the same path as a fresh answer, so listeners get the
    // event on later starts too.
    ChangeConsent(personalized);
}

void GDPRConsentPanel::ChangeConsent(bool value) {
    personalized = value;
    engine::PreferenceStore& store = GetEngine().GetPreferences();
    store.SetInt(prefFirstTimeKey, 0);
    store.SetInt(prefStorageKey, personalized ? 1 : 0);
    OnConsentChange.Raise();
    ChangeItemsState(true);
}

engine::Node* GDPRConsentPanel::LayoutForScreen() const {
    const engine::Application& application = GetEngine().GetApplication();
    // The comparison is strict, so a square screen gets the portrait layout: 1920 by 1080 is
    // landscape, 1080 by 1080 is not.
    return (application.ScreenHeight() < application.ScreenWidth() ? popUpLandscape : popUpPortrait)
        .Get();
}

void GDPRConsentPanel::Update() {
    engine::Node* shown = popUp.Get();
    if (shown == nullptr || !shown->ActiveSelf()) {
        return;
    }
    // A phone turned while the question is up: the same question, laid out for the new shape.
    if (engine::Node* wanted = LayoutForScreen(); wanted != nullptr && wanted != shown) {
        // The old layout is hidden before OpenPopUp points popUp at the new one; afterwards
        // nothing here would reach it, and both would show.
        shown->SetActive(false);
        OpenPopUp();
    }
}

void GDPRConsentPanel::OpenPopUp() {
    if (engine::Node* wanted = LayoutForScreen()) {
        // When the layout for this shape is not set, the one chosen earlier is kept.
        popUp = wanted;
    }
    engine::Node* node = popUp.Get();
    if (node == nullptr) {
        return;
    }
    // Must come before FocusFirstAnswer, which looks for the selectOnOpen flag that this call
    // sets.
    ShowCurrentChoice();
    node->SetActive(true);
    if (!Answered()) {
        FocusFirstAnswer();
    }
}

bool GDPRConsentPanel::Answered() const {
    return GetEngine().GetPreferences().GetInt(prefFirstTimeKey, 1) != 1;
}

bool GDPRConsentPanel::OnBackKey() {
    engine::Node* node = popUp.Get();
    if (node == nullptr || !node->ActiveInHierarchy()) {
        return false;
    }
    if (Answered()) {
        node->SetActive(false);
    }
    // Also true while the first question is unanswered, although nothing was closed.
    return true;
}

void GDPRConsentPanel::ShowCurrentChoice() {
    const bool answered = Answered();
    for (const engine::Ref<engine::Node>& display : currentChoiceDisplay) {
        if (engine::Node* line = display.Get()) {
            line->SetActive(answered);
        }
    }
    // Before the first answer the focus starts on the flag's default, non-personalised adverts:
    // a first Enter must not give consent.
    for (const Answer& answer : answers) {
        engine::Button* button = answer.button.Get();
        if (button == nullptr) {
            continue;
        }
        const bool chosen = answer.personalized == personalized;
        button->selectOnOpen = chosen;
        // Until there is an answer the buttons keep the faces they have, so neither is marked as
        // the current choice.
        if (!answered) {
            continue;
        }
        if (auto* face = button->GetComponent<engine::Image>()) {
            face->sprite =
                engine::AssetLibrary::GetSprite(chosen ? "button_primary" : "button_secondary");
        }
    }
}

void GDPRConsentPanel::FocusFirstAnswer() {
    auto* events = engine::SceneInstance<engine::EventSystem>::Find();
    if (events == nullptr) {
        return;
    }
    for (const Answer& answer : answers) {
        engine::Button* button = answer.button.Get();
        // The list holds the buttons of both layouts, and the flag is set in each, so the parent
        // check picks the one in the layout on show. OpenPopUp, the only caller, has already made
        // sure that popUp is not null.
        if (button != nullptr && button->selectOnOpen && button->GetNode().IsChildOf(*popUp)) {
            events->ShowFocus(button);
            return;
        }
    }
}

void GDPRConsentPanel::OpenPrivacyPolicy() {
    if (!GetEngine().GetApplication().GetUrlOpener().Open(policyLink)) {
        engine::Log::Warning("GDPR: Privacy policy could not be opened");
    }
}

void GDPRConsentPanel::EnableAfterConsent(engine::Node& node) {
    // The node joins the list even when it is activated at once, so later calls of
    // ChangeItemsState reach it too.
    enableAfterConsent.emplace_back(&node);
    // Before its start the panel decides for every node at once.
    if (popUp && Answered()) {
        node.SetActive(true);
    }
}

void GDPRConsentPanel::ChangeItemsState(bool state) {
    for (const engine::Ref<engine::Node>& item : enableAfterConsent) {
        if (engine::Node* node = item.Get()) {
            node->SetActive(state);
        }
    }
}

}  // namespace GDPR
