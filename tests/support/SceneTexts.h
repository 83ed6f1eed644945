#pragma once

#include <string>
#include <utility>
#include <vector>

#include "board/LevelController.h"
#include "common/MeadowdashUtils.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "flow/SettingsController.h"
#include "screens/TutorialMessage.h"
#include "services/AdNetworksManager.h"
#include "services/GDPR/Localization/GDPRLocalization.h"
#include "services/GDPR/Localization/GDPRTranslatedText.h"
#include "services/LanguageManager.h"
#include "services/Popup.h"
#include "services/PopupFactory.h"
#include "services/PopupMessagePositiveNegativeAction.h"
#include "services/TextCasing.h"
#include "services/TextFormatting.h"
#include "services/TranslatedText.h"
#include "services/TranslatedTextDynamic.h"

namespace testing_support {

// One text the game can put in one box: the key it is read from, what the game does to the
// translation before showing it, and the widget whose rect and font it is drawn with.
struct SceneText {
    std::string key;
    const engine::Text* box = nullptr;
    // The font it is drawn in, once translated (translated texts may take the manager's font).
    std::string font;
    Localization::TextFormatting format = Localization::TextFormatting::Unchanged;
    // Placeholder and value, applied in order, each to the result of the one before.
    std::vector<std::pair<std::string, std::string>> replacements;
    // Placeholder and the key whose translation replaces it, applied after replacements.
    std::vector<std::pair<std::string, std::string>> translatedReplacements;

    // Read from the consent panel's own table instead of the game's.
    bool consent = false;

    // The text as the player reads it in the loaded language. Throws what
    // LanguageManager::Get (or, for the consent panel, GDPRLocalization::Get) throws.
    std::string Shown() const {
        std::string s = consent ? GDPR::Localization::GDPRLocalization::Get(key)
                                : Localization::LanguageManager::Get(key);
        for (const auto& [from, to] : replacements) {
            s = MeadowdashUtils::ReplaceAll(s, from, to);
        }
        for (const auto& [from, toKey] : translatedReplacements) {
            s = MeadowdashUtils::ReplaceAll(s, from, Localization::LanguageManager::Get(toKey));
        }
        return Localization::TextCasing::Apply(format, s);
    }
};

namespace scene_texts_detail {

inline std::string FontOf(const engine::Text& box, bool ownFont) {
    return ownFont || Localization::LanguageManager::Instance() == nullptr
               ? box.font
               : Localization::LanguageManager::GetFont();
}

// Every TranslatedText of the game's own texts, on shown and hidden screens alike; the consent
// panel's texts come from its own files and are checked with them.
inline void AddWidgets(engine::Scene& scene, std::vector<SceneText>& texts) {
    for (auto* translated : scene.FindObjectsOfType<Localization::TranslatedText>(true)) {
        if (dynamic_cast<GDPR::Localization::GDPRTranslatedText*>(translated) != nullptr) {
            continue;
        }
        const auto* box = translated->GetNode().GetComponent<engine::Text>();
        SceneText text{
            translated->key,    box, box != nullptr ? FontOf(*box, translated->useTextFont) : "",
            translated->format, {},  {}};
        if (const auto* dynamic = dynamic_cast<Localization::TranslatedTextDynamic*>(translated)) {
            for (std::size_t i = 0;
                 i < dynamic->toReplace.size() && i < dynamic->valuesToReplaceWith.size(); ++i) {
                text.replacements.emplace_back(dynamic->toReplace[i],
                                               dynamic->valuesToReplaceWith[i]);
            }
        }
        texts.push_back(std::move(text));
    }
}

// Each level's tutorial line goes in the tutorial box, under its own key on touch screens and
// under the key with the input suffix where there are keys.
inline void AddTutorials(engine::Scene& scene, std::vector<SceneText>& texts) {
    const auto* levels = scene.FindObjectOfType<LevelController>(true);
    const auto* tutorial = scene.FindObjectOfType<TutorialMessage>(true);
    if (levels == nullptr || tutorial == nullptr || tutorial->m_Text.Get() == nullptr) {
        return;
    }
    const engine::Text& box = *tutorial->m_Text.Get();
    for (const auto& pack : levels->Packs()) {
        texts.push_back({pack.NameKey(), nullptr, "", {}, {}, {}});
        for (const auto& level : pack.Levels()) {
            if (const auto& key = level.TutorialTextKey(); key && !key->empty()) {
                texts.push_back({*key, &box, box.font, {}, {}, {}});
                if (!tutorial->inputKeySuffix.empty()) {
                    texts.push_back({*key + tutorial->inputKeySuffix, &box, box.font, {}, {}, {}});
                }
            }
        }
    }
}

// The popups' texts, measured against the first popup template's title and message boxes:
// the advert messages, and the pack-finished greeting with the longest pack name it can hold.
inline void AddPopups(engine::Scene& scene, std::vector<SceneText>& texts) {
    const auto* adverts = scene.FindObjectOfType<AdNetworksManager>(true);
    const auto* factory = scene.FindObjectOfType<PopupFactory>(true);
    const auto* levels = scene.FindObjectOfType<LevelController>(true);
    if (factory == nullptr || factory->popupTemplates.empty()) {
        return;
    }
    const auto* popup =
        factory->popupTemplates.front().Prototype(scene).GetComponentInChildren<Popup>(true);
    const engine::Text* title = popup != nullptr ? popup->titleHolder.Get() : nullptr;
    const engine::Text* message = popup != nullptr ? popup->messageHolder.Get() : nullptr;
    // The buttons' default labels, and those that records put on them.
    if (const auto* twoButtons = dynamic_cast<const PopupMessagePositiveNegativeAction*>(popup)) {
        for (const auto& [button, keys] :
             {std::pair{twoButtons->positiveActionButton.Get(),
                        std::vector<std::string>{"button_ok", "settings_reset_confirm"}},
              std::pair{twoButtons->negativeActionButton.Get(),
                        std::vector<std::string>{"button_cancel"}}}) {
            const engine::Text* label =
                button != nullptr ? button->GetNode().GetComponentInChildren<engine::Text>(true)
                                  : nullptr;
            for (const std::string& key : keys) {
                texts.push_back({key, label, label != nullptr ? label->font : "", {}, {}, {}});
            }
        }
    }
    if (adverts != nullptr) {
        for (const std::string* key : {&adverts->rewardedVideoSkippedMessageKey,
                                       &adverts->rewardedVideoNotAvailableMessageKey,
                                       &adverts->rewardedVideoFailedMessageKey}) {
            texts.push_back({*key, message, message != nullptr ? message->font : "", {}, {}, {}});
        }
    }
    for (const char* key : {"label_awesome", "settings_reset_title", "save_failed_title"}) {
        texts.push_back({key, title, title != nullptr ? title->font : "", {}, {}, {}});
    }
    for (const char* key :
         {"settings_reset_message", "message_link_copied", "save_failed_message"}) {
        texts.push_back({key, message, message != nullptr ? message->font : "", {}, {}, {}});
    }
    if (levels != nullptr) {
        for (const auto& pack : levels->Packs()) {
            texts.push_back({"pack_finished",
                             message,
                             message != nullptr ? message->font : "",
                             {},
                             {},
                             {{"<string0>", pack.NameKey()}}});
        }
    }
}

// The settings screen writes some of its buttons' labels itself: the key rows' prompt while a
// key is awaited, and the fullscreen switch's state.
inline void AddSettings(engine::Scene& scene, std::vector<SceneText>& texts) {
    const auto* settings = scene.FindObjectOfType<SettingsController>(true);
    if (settings == nullptr) {
        return;
    }
    const auto add = [&texts](const char* key, const engine::Text* box) {
        if (box != nullptr) {
            texts.push_back({key, box, box->font, {}, {}, {}});
        }
    };
    if (!settings->keyTexts.empty()) {
        add("settings_press_key", settings->keyTexts.front().Get());
    }
    add("settings_on", settings->fullscreenText.Get());
    add("settings_off", settings->fullscreenText.Get());
}

}  // namespace scene_texts_detail

// Every translated text that the built scene can show: its widgets' keys, the packs' names and
// the levels' tutorial lines, and the popups' messages. A text with no box of its own (a pack's
// name, read into other texts) has a null box.
inline std::vector<SceneText> SceneTexts(engine::Scene& scene) {
    std::vector<SceneText> texts;
    scene_texts_detail::AddWidgets(scene, texts);
    scene_texts_detail::AddTutorials(scene, texts);
    scene_texts_detail::AddPopups(scene, texts);
    scene_texts_detail::AddSettings(scene, texts);
    return texts;
}

// The consent panel's texts, both layouts, read from its own table (see SceneText::consent).
inline std::vector<SceneText> ConsentTexts(engine::Scene& scene) {
    std::vector<SceneText> texts;
    for (auto* translated : scene.FindObjectsOfType<GDPR::Localization::GDPRTranslatedText>(true)) {
        const auto* box = translated->GetNode().GetComponent<engine::Text>();
        SceneText text{translated->key,    box, box != nullptr ? box->font : "",
                       translated->format, {},  {}};
        text.consent = true;
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace testing_support
