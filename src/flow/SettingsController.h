#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/KeyBindings.h"
#include "engine/Ref.h"
#include "engine/SystemLanguage.h"
#include "engine/Text.h"

// The settings screen's behaviour: the language, the volume, fullscreen, the player's keys, the
// reset of all progress, and the way out to the consent panel, rating, feedback, sharing and the
// privacy policy. Choices are kept in the preference store; the texts it owns show the current
// values whenever the screen is shown and after every change.
class SettingsController final : public engine::Component {
  public:
    // Saved data depends on this text (the language is kept under LanguageManager::LANGUAGE_KEY).
    static constexpr std::string_view VOLUME_KEY = "setting_volume";
    // One press of − or + changes the volume by this much.
    static constexpr float VOLUME_STEP = 0.1F;

    SettingsController() = default;
    SettingsController(const SettingsController&) = delete;
    SettingsController& operator=(const SettingsController&) = delete;

    // Scene settings
    // The languages offered, in the order of languageButtons.
    std::vector<engine::SystemLanguage> languages;
    std::vector<engine::Ref<engine::Button>> languageButtons;
    engine::Ref<engine::Text> volumeText;
    engine::Ref<engine::Text> fullscreenText;
    // Per action of engine::KeyBindings::kActions, the text on its row's button.
    std::vector<engine::Ref<engine::Text>> keyTexts;
    // Packs whose progress a reset clears.
    int packCount = 3;
    // Raised by the screen's service buttons, at the click. Nothing listens until the scene
    // connects the services; until then a press does nothing.
    // The privacy-consent panel, asked again.
    engine::Event<> OnConsentRequested;
    // The rating prompt, then the store page.
    engine::Event<> OnRateRequested;
    // The feedback mail, through the URL opener.
    engine::Event<> OnFeedbackRequested;
    // The share text, through the share bridge.
    engine::Event<> OnShareRequested;
    // The privacy-policy address, through the URL opener.
    engine::Event<> OnPrivacyPolicyRequested;

    // A language's name in that language ("Deutsch").
    static std::string NativeName(engine::SystemLanguage language);
    // The saved volume in [0, 1]; 1 when none is saved.
    static float SavedVolume();
    // A key name as the player reads it ("W", "Esc", "F5").
    static std::string KeyLabel(std::string_view key);

    // Switches the game's language, remembers it and puts the new translations on every text
    // shown now; hidden screens take theirs when next shown. Logs and changes nothing for a
    // language the game does not offer.
    void ChooseLanguage(engine::SystemLanguage language);
    // Clamps to [0, 1], remembers it and applies it unless sound is off.
    void SetVolume(float volume);
    void VolumeDown();
    void VolumeUp();
    void ToggleFullscreen();
    // The next key pressed goes to action (see engine::KeyBindings::BeginCapture).
    void Rebind(engine::KeyBindings::Action action);
    void RestoreDefaultKeys();
    // Asks first, through the scene's popups; ResetProgress on yes.
    void AskResetProgress();
    // Clears progress, the levels' best times and stars, lifetime totals and gold carrots, and the
    // scores and achievement progress that the local game services keep for this machine; settings
    // stay.
    void ResetProgress();
    void RequestConsent() { OnConsentRequested.Raise(); }
    void RequestRate() { OnRateRequested.Raise(); }
    void RequestFeedback() { OnFeedbackRequested.Raise(); }
    void RequestShare() { OnShareRequested.Raise(); }
    void RequestPrivacyPolicy() { OnPrivacyPolicyRequested.Raise(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    // A capture left open would take the next key pressed on another screen.
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Refresh();
    void RefreshKeys();
    void RefreshTranslations();

    // The key bindings this controller listens to, for leaving them again.
    engine::KeyBindings* m_bindings = nullptr;
};
