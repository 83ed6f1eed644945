/*
 * Builds the small scene that popup tests run in and offers helpers to press, hide and look at
 * popups. The constructor sets up the canvas, the event system and the sound sources; a test then
 * calls MakeFactory before using any helper that goes through factory. Copies made from the
 * templates report to one shared journal, to which tests can add their own notes. Time moves only
 * through Frame, which Click and PressBack also call, so a test decides exactly when a tick
 * happens.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/AudioController.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "services/PopupFactory.h"
#include "services/PopupMessagePositiveNegativeAction.h"
#include "support/Recorder.h"

namespace services_test {

// A fresh engine with a canvas, an event system, the button sound and a factory whose two
// templates are small two-button popups. Each template's root also carries a Recorder labelled
// with the template's name, so tests can see when a copy comes up (OnEnable) and goes (OnDisable).
class PopupFixture : public ::testing::Test {
  protected:
    using Type = PopupFactory::PopupType;
    using Info = PopupFactory::PopupInfo;

    static constexpr float kStep = 1.0F / 60.0F;
    static constexpr const char* kMessageTemplate = "Message";
    static constexpr const char* kIconTemplate = "Icon";

    // Outlives the engine, whose teardown still reports to it.
    testing_support::Journal journal;
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::Node* canvas = nullptr;
    engine::AudioSource* buttonSound = nullptr;

    PopupFixture() {
        canvas = &scene.CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        scene.CreateNode("EventSystem").AddComponent<engine::EventSystem>();
        BuildSound();
    }

    // The template of one popup: panel, title, message, icon and two labelled buttons.
    engine::Template PopupTemplate(const std::string& name, bool blocksInput) {
        // The lambda runs later, when a copy is built, so it holds name and blocksInput by value.
        // The fixture itself must still exist then, for the journal and the widget helpers.
        return engine::Template(name, [this, name, blocksInput](engine::Node& root) {
            root.AddComponent<engine::RectTransform>().SetSizeDelta({600.0F, 400.0F});
            root.AddComponent<engine::Image>();
            auto& title = Widget<engine::Text>(root, "Title", {0.0F, 150.0F});
            auto& message = Widget<engine::Text>(root, "Message", {0.0F, 50.0F});
            auto& icon = Widget<engine::Image>(root, "Icon", {0.0F, -40.0F});
            auto& positive = MakeButton(root, "Positive", {150.0F, -140.0F}, "OK");
            auto& negative = MakeButton(root, "Negative", {-150.0F, -140.0F}, "Cancel");
            auto& popup = root.AddComponent<PopupMessagePositiveNegativeAction>();
            popup.disableOtherInput = blocksInput;
            popup.titleHolder = &title;
            popup.messageHolder = &message;
            popup.iconHolder = &icon;
            popup.positiveActionButton = &positive;
            popup.negativeActionButton = &negative;
            // Puts entries such as Message.OnDisable, with the template's name in front, into the
            // shared journal.
            root.AddComponent<testing_support::Recorder>(journal, name);
        });
    }

    // The factory under the canvas with a background panel; the templates block input as asked.
    PopupFactory& MakeFactory(bool messageBlocks = true, bool iconBlocks = true) {
        engine::Node& node = scene.CreateNode("Popups", canvas);
        // Kept inactive while it is wired, so that the factory wakes with its panel and templates
        // in place and not with both still unset.
        node.SetActive(false);
        node.AddComponent<engine::RectTransform>();
        engine::Node& panelNode = scene.CreateNode("Background", &node);
        auto& panelRect = panelNode.AddComponent<engine::RectTransform>();
        panelRect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        panelRect.SetSizeDelta({0.0F, 0.0F});
        panelNode.AddComponent<engine::Image>();
        auto& created = node.AddComponent<PopupFactory>();
        created.backgroundPanel = &panelNode;
        // The order matters: a PopupType is an index into this list, with the action type at 0 and
        // the icon type at 1.
        created.popupTemplates = {PopupTemplate(kMessageTemplate, messageBlocks),
                                  PopupTemplate(kIconTemplate, iconBlocks)};
        node.SetActive(true);
        // After a second call the helpers work on the newer factory.
        factory = &created;
        return created;
    }

    // The null is the onHidden callback, so a record from here carries no callbacks at all.
    std::shared_ptr<Info> Record(std::string title,
                                 Type type = Type::MessagePositiveNegativeAction) {
        return std::make_shared<Info>(type, std::move(title), "message", nullptr);
    }

    void Frame() { engine.Tick(kStep); }

    // A press and release at the button's centre within one frame.
    void Click(const engine::Button& button) {
        const engine::Vector2 centre =
            button.GetNode().GetComponent<engine::RectTransform>()->WorldRect().Center();
        // Both events are queued ahead of the single tick in Frame, so what the press hides or
        // brings up has happened by the return. The button must be on screen and uncovered at its
        // centre.
        engine.GetInput().QueuePointerDown(centre);
        engine.GetInput().QueuePointerUp(centre);
        Frame();
    }

    // The back key's share of the popups, as the game's back-key rule hands it over.
    void PressBack() {
        factory->HideTopmost();
        Frame();
    }

    // Needs a popup of the two-button kind, which a copy from this fixture's templates is.
    static PopupMessagePositiveNegativeAction& TwoButtons(Popup* popup) {
        auto* kind = dynamic_cast<PopupMessagePositiveNegativeAction*>(popup);
        EXPECT_NE(kind, nullptr);
        return *kind;
    }
    static engine::Text& Label(const engine::Ref<engine::Button>& button) {
        return *button->GetNode().GetComponentInChildren<engine::Text>(true);
    }

    // Popups on screen now, in hierarchy order (the order they were made).
    std::vector<Popup*> Showing() const {
        std::vector<Popup*> showing;
        for (Popup* popup : scene.FindObjectsOfType<Popup>()) {
            // A popup hidden during a frame can still be found until its destruction is carried
            // out, so marked ones are left out.
            if (!popup->GetNode().IsDestroyed()) {
                showing.push_back(popup);
            }
        }
        return showing;
    }
    std::string TitleOf(const Popup* popup) const {
        return popup != nullptr && popup->titleHolder ? popup->titleHolder->text : "<none>";
    }
    bool PanelUp() const { return factory->backgroundPanel->ActiveSelf(); }

    // Null until MakeFactory has run; PressBack and PanelUp need it set.
    PopupFactory* factory = nullptr;

  private:
    // W goes on last, after the RectTransform that gives it its place and size.
    template <class W>
    W& Widget(engine::Node& parent, const char* name, engine::Vector2 position) {
        engine::Node& node = parent.GetScene().CreateNode(name, &parent);
        auto& rect = node.AddComponent<engine::RectTransform>();
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta({500.0F, 60.0F});
        return node.AddComponent<W>();
    }

    engine::Button& MakeButton(engine::Node& parent, const char* name, engine::Vector2 position,
                               const char* label) {
        auto& face = Widget<engine::Image>(parent, name, position);
        face.GetRectTransform().SetSizeDelta({200.0F, 96.0F});
        auto& button = face.GetNode().AddComponent<engine::Button>();
        auto& text = Widget<engine::Text>(face.GetNode(), "Label", {0.0F, 0.0F});
        text.text = label;
        // The label lies over the middle of the face, where Click presses. Kept out of raycasts,
        // it lets the press reach the face, whose node carries the Button.
        text.raycastTarget = false;
        return button;
    }

    // Index 2 is the controller's default button sound.
    void BuildSound() {
        engine::Node& node = scene.CreateNode("Audio");
        // Inactive until the three sources are listed, so the controller wakes with its list
        // complete.
        node.SetActive(false);
        auto& controller = node.AddComponent<AudioController>();
        engine::AudioClip clip;
        clip.samples.resize(engine::AudioClip::kSampleRate / 10);
        auto shared = std::make_shared<const engine::AudioClip>(std::move(clip));
        for (int i = 0; i < 3; ++i) {
            auto& source = scene.CreateNode("Source", &node).AddComponent<engine::AudioSource>();
            source.clip = shared;
            controller.m_audioSources.emplace_back(&source);
            // Overwritten on each pass, so it ends on the source at index 2, the one whose plays
            // the tests count.
            buttonSound = &source;
        }
        node.SetActive(true);
    }
};

}  // namespace services_test
