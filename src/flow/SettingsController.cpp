/*
 * Applies the player's choices on the settings screen and shows them. The handlers for language,
 * volume and fullscreen pass the value to whatever owns it (the language manager, the preference
 * store, the application) and then call Refresh, which reads it back from there, so the controller
 * keeps no copy of a setting. Key changes take another way: the handlers only tell the key
 * bindings, and RefreshKeys, subscribed to their OnChanged from Awake until OnDestroy, rewrites
 * the rows. A progress reset is confirmed in a popup before anything is cleared.
 */
#include "flow/SettingsController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "actors/AudioToggle.h"
#include "common/AudioController.h"
#include "common/TextLookup.h"
#include "engine/Application.h"
#include "engine/AssetLibrary.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/LocalGameServices.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "services/DailyRecords.h"
#include "services/GDPR/Localization/GDPRLocalization.h"
#include "services/GameStats.h"
#include "services/LanguageManager.h"
#include "services/LanguagePair.h"
#include "services/PopupFactory.h"
#include "services/TranslatedText.h"
#include "session/GameplaySession.h"
#include "session/StatsType.h"

using engine::KeyBindings;
using engine::SystemLanguage;

// A language without a case here gets LanguagePair's name for it, the same text that
// ChooseLanguage saves.
std::string SettingsController::NativeName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::German:
            return "Deutsch";
        case SystemLanguage::French:
            return "Français";
        case SystemLanguage::Spanish:
            return "Español";
        case SystemLanguage::Portuguese:
            return "Português";
        case SystemLanguage::Italian:
            return "Italiano";
        case SystemLanguage::Russian:
            return "Русский";
        case SystemLanguage::Dutch:
            return "Nederlands";
        case SystemLanguage::Turkish:
            return "Türkçe";
        case SystemLanguage::Romanian:
            return "Română";
        case SystemLanguage::Norwegian:
            return "Norsk";
        default:
            return std::string(Localization::LanguagePair::LanguageName(language));
    }
}

// The finite check comes before the clamp because NaN compares false with both bounds and would
// pass through it. A stored 1.7 gives 1, -0.2 gives 0, and NaN or an infinity gives full volume.
float SettingsController::SavedVolume() {
    const float saved = engine::Engine::Instance().GetPreferences().GetFloat(VOLUME_KEY, 1.0F);
    return std::isfinite(saved) ? std::clamp(saved, 0.0F, 1.0F) : 1.0F;
}

// Names without a short form of their own only get a capital first letter, so "space" becomes
// "Space" and "f5" becomes "F5". An empty name stays empty.
std::string SettingsController::KeyLabel(std::string_view key) {
    if (key == "escape") {
        return "Esc";
    }
    if (key == "pageup") {
        return "PgUp";
    }
    if (key == "pagedown") {
        return "PgDn";
    }
    std::string label(key);
    if (!label.empty()) {
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF, which a plain char may hold.
        label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    }
    return label;
}

void SettingsController::Awake() {
    m_bindings = &GetEngine().GetKeyBindings();
    m_bindings->OnChanged.Add(this, &SettingsController::RefreshKeys);
}

void SettingsController::OnEnable() {
    Refresh();
}

// m_bindings is null until Awake has run, hence the check here and in OnDestroy.
void SettingsController::OnDisable() {
    if (m_bindings != nullptr) {
        m_bindings->CancelCapture();
    }
}

void SettingsController::OnDestroy() {
    if (m_bindings != nullptr) {
        m_bindings->OnChanged.Remove(this, &SettingsController::RefreshKeys);
    }
}

// The manager switches first, then the consent table where it has the language, then the saved
// choice, and the texts on screen come last. What is saved is LanguagePair's name, not the
// NativeName spelling.
void SettingsController::ChooseLanguage(SystemLanguage language) {
    Localization::LanguageManager* manager = Localization::LanguageManager::Instance();
    if (manager == nullptr ||
        std::find(manager->supportedLanguages.begin(), manager->supportedLanguages.end(),
                  language) == manager->supportedLanguages.end()) {
        engine::Log::Error("SETTINGS: Language not offered");
        return;
    }
    manager->SetLanguage(language);
    // The consent panel reads its own table, which follows wherever it has the language.
    if (auto* consent = GDPR::Localization::GDPRLocalization::Instance();
        consent != nullptr && consent->LanguageTags().contains(language)) {
        consent->SetLanguage(language);
    }
    GetEngine().GetPreferences().SetString(Localization::LanguageManager::LANGUAGE_KEY,
                                           Localization::LanguagePair::LanguageName(language));
    // Refresh is still needed after the translated texts: the fullscreen state and the key prompt
    // are looked up by this controller, and the language buttons have to change their sprites.
    RefreshTranslations();
    Refresh();
}

void SettingsController::RefreshTranslations() {
    // Hidden texts translate themselves when next shown; only those on screen need it now.
    for (Localization::TranslatedText* text :
         GetScene().FindObjectsOfType<Localization::TranslatedText>()) {
        // Caught per text, so that one failing translation is logged and the remaining texts are
        // still updated.
        try {
            text->UpdateText();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("SETTINGS: ") + error.what());
        }
    }
}

// Takes any finite volume and saves it as a whole number of steps: 0.34 is 3.4 steps, rounds to 3
// and is saved as 0.3. From 0.7, a press of + asks for about 0.8, which is 8 steps, so float
// errors don't add up over many presses.
void SettingsController::SetVolume(float volume) {
    // Rounded to the step, so that − and + land on the values the screen shows.
    const float steps = std::round(std::clamp(volume, 0.0F, 1.0F) / VOLUME_STEP);
    // Clamped again because the multiplication may round to just past 1.
    const float value = std::clamp(steps * VOLUME_STEP, 0.0F, 1.0F);
    GetEngine().GetPreferences().SetFloat(VOLUME_KEY, value);
    for (AudioToggle* toggle : GetScene().FindObjectsOfType<AudioToggle>(true)) {
        toggle->m_maxVolume = value;
    }
    // While sound is off, only the store and the toggles take the new value; passing it to
    // AudioController as well would make the game audible again.
    if (AudioToggle::IsOn()) {
        AudioController::SetVolume(value);
    }
    Refresh();
}

// Starts from the saved volume, not from the text on screen. At 0 the request is -0.1, which
// SetVolume clamps back to 0; VolumeUp stops at 1 in the same way.
void SettingsController::VolumeDown() {
    SetVolume(SavedVolume() - VOLUME_STEP);
}

void SettingsController::VolumeUp() {
    SetVolume(SavedVolume() + VOLUME_STEP);
}

// The text is read back from the application after the switch, so it shows the mode the
// application reports. Nothing is written to the preferences here.
void SettingsController::ToggleFullscreen() {
    engine::Application& app = GetEngine().GetApplication();
    app.SetFullscreen(!app.IsFullscreen());
    Refresh();
}

void SettingsController::Rebind(KeyBindings::Action action) {
    GetEngine().GetKeyBindings().BeginCapture(action);
}

void SettingsController::RestoreDefaultKeys() {
    GetEngine().GetKeyBindings().RestoreDefaults();
}

// Without a popup factory nothing is reset, since the question can't be asked.
void SettingsController::AskResetProgress() {
    PopupFactory* popups = PopupFactory::instance();
    if (popups == nullptr) {
        return;
    }
    // The popup's callback may run after this controller is gone, so it holds a Ref and checks it,
    // where a captured this would dangle.
    engine::Ref<SettingsController> self = this;
    auto info = std::make_shared<PopupFactory::PopupInfo>(
        PopupFactory::PopupType::MessageDestructiveAction, TextLookup::Get("settings_reset_title"),
        TextLookup::Get("settings_reset_message"),
        [self] {
            if (SettingsController* settings = self.Get()) {
                settings->ResetProgress();
            }
        },
        nullptr);
    info->positiveButtonText = TextLookup::Get("settings_reset_confirm");
    info->negativeButtonText = TextLookup::Get("button_cancel");
    popups->CreatePopup(info);
}

// Clears the stored values first and raises OnStatModified only afterwards, so a listener that
// reads the store again finds zero there too.
void SettingsController::ResetProgress() {
    GameStats::SetCarrotsGold(0);
    GameStats::SetCarrotsTotal(0);
    GameStats::SetMeatTotal(0);
    GameStats::SetTreasuresTotal(0);
    GameStats::SetLastPackUnlocked(0);
    GameStats::SetLastPackPlayed(0);
    DailyRecords::Reset();
    // Packs count from 0, so a packCount of 3 clears packs 0, 1 and 2. A pack beyond the count
    // would keep its progress, so the field has to grow with the number of packs.
    for (int pack = 0; pack < packCount; ++pack) {
        GameStats::SetLastLevelUnlocked(pack, 0);
        GameStats::SetLastLevelPlayed(pack, 0);
    }
    GameStats::ClearLevelRecords();
    // The stand-in for the platform keeps the same totals on this machine: a leaderboard or an
    // achievement that still showed them would contradict the reset. A platform's own records
    // are the platform's.
    if (auto* local = dynamic_cast<engine::LocalGameServices*>(
            engine::SceneInstance<engine::GameServices>::Find())) {
        local->ForgetRecords();
    }
    // The gold-carrot counters follow the session's announcements.
    GameplaySession::OnStatModified.Raise(StatsType::CarrotGold, 0);
    engine::Log::Info("SETTINGS: Progress reset");
}

// Safe to call at any time and with scene settings left empty: each text or button that isn't set
// is passed over.
void SettingsController::Refresh() {
    const Localization::LanguageManager* manager = Localization::LanguageManager::Instance();
    // Buttons and languages pair up by index, and the shorter list sets the end. Without a
    // language manager no button is marked as chosen.
    for (std::size_t i = 0; i < languageButtons.size() && i < languages.size(); ++i) {
        engine::Button* button = languageButtons[i].Get();
        auto* face = button != nullptr ? button->GetComponent<engine::Image>() : nullptr;
        if (face != nullptr) {
            // By the file in use: a device language the game lacks reads in the default one.
            const bool chosen =
                manager != nullptr &&
                manager->LanguageTag() == Localization::LanguagePair::GetTag(languages[i]);
            face->sprite =
                engine::AssetLibrary::GetSprite(chosen ? "button_primary" : "button_secondary");
        }
    }
    if (engine::Text* text = volumeText.Get()) {
        // Rounded instead of cut off, because tenths have no exact float value and a product just
        // below a whole percent would show one too few.
        text->text = std::to_string(static_cast<int>(std::lround(SavedVolume() * 100.0F))) + "%";
    }
    if (engine::Text* text = fullscreenText.Get()) {
        text->text = TextLookup::Get(GetEngine().GetApplication().IsFullscreen() ? "settings_on"
                                                                                 : "settings_off");
    }
    RefreshKeys();
}

// Row i belongs to kActions[i], so keyTexts must keep that order. The row whose action is waiting
// for a key shows the prompt, the others their key's label. Rows beyond the last action are
// ignored.
void SettingsController::RefreshKeys() {
    const KeyBindings& bindings = GetEngine().GetKeyBindings();
    for (std::size_t i = 0; i < keyTexts.size() && i < KeyBindings::kActionCount; ++i) {
        engine::Text* text = keyTexts[i].Get();
        if (text == nullptr) {
            // An empty entry still takes up its index, so the rows after it stay matched to their
            // actions.
            continue;
        }
        const KeyBindings::Action action = KeyBindings::kActions.at(i);
        text->text = bindings.Capturing() == action ? TextLookup::Get("settings_press_key")
                                                    : KeyLabel(bindings.KeyFor(action));
    }
}
