#include "scene/SettingsScreen.h"

#include <array>
#include <cstddef>
#include <string>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/KeyBindings.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TextAnchor.h"
#include "flow/SettingsController.h"
#include "scene/GameLanguages.h"
#include "scene/GameWiring.h"
#include "scene/HudLayout.h"
#include "scene/LevelPacks.h"
#include "scene/ScreenParts.h"
#include "scene/SocialSetup.h"
#include "scene/UiBuilder.h"
#include "screens/FitToWidth.h"
#include "services/GDPR/GDPRConsentPanel.h"

namespace {

using engine::KeyBindings;
using engine::Node;
using engine::Vector2;

// Between the screen's title and the row of service buttons.
constexpr Vector2 kPanelSize{760.0F, 650.0F};
constexpr float kPanelX = 390.0F;
constexpr float kPanelY = -5.0F;
constexpr Vector2 kTop{0.5F, 1.0F};
// Everything in a panel lies inside the art's frame: from kFirstRow down, between ±kHalfWidth.
constexpr float kFirstRow = -54.0F;
constexpr float kHalfWidth = 326.0F;
constexpr float kHeadingHeight = 44.0F;
constexpr float kRowHeight = 96.0F;
constexpr float kRowStep = 106.0F;
constexpr int kSmallText = 26;
// Three rows of four languages above the sound settings: a little lower than other rows.
constexpr Vector2 kLanguageButton{156.0F, 80.0F};
constexpr float kLanguageColumn = 164.0F;
constexpr float kLanguageStep = 86.0F;
constexpr int kLanguageText = 21;
// The sound row: the speaker, −, the volume, + and then the fullscreen switch.
constexpr float kSoundHeadingY = -358.0F;
constexpr float kSoundY = -400.0F;
constexpr float kResetY = -500.0F;
// A key row: the action's name, right-aligned, then its key's button.
constexpr float kKeyName = 150.0F;
constexpr float kKeyButton = 150.0F;
constexpr float kKeyColumn = kKeyName + 8.0F + kKeyButton;
// Small enough for the prompt that awaits a key ("Press a key") on three lines at most.
constexpr int kKeyText = 22;
constexpr int kSubheading = 24;
constexpr int kServiceText = 22;

using Method = void (SettingsController::*)();

engine::Text& Heading(Node& panel, const char* key, float x, float y, float width,
                      int fontSize = ScreenParts::kBodySize) {
    engine::Text& heading = UiBuilder::Caption(panel.GetScene(), panel, key, key, kTop, {x, y},
                                               {width, kHeadingHeight}, fontSize, true);
    UiBuilder::Translate(heading, key);
    return heading;
}

// A text button whose key is also its node name and first label, with the translation attached to
// that label.
engine::Button& Translated(Node& parent, const char* key, bool primary, Vector2 anchor,
                           Vector2 position, Vector2 size, int fontSize) {
    engine::Button& button = UiBuilder::TextButton(parent.GetScene(), parent, key, key, primary,
                                                   anchor, position, size, fontSize);
    ScreenParts::TranslateLabel(button, key);
    return button;
}

// A portrait screen stacks the panels, the general one on top and the keys' one below it (only
// as high as its rows need), and sets the service buttons two to a row below them.
constexpr float kPanelGap = 20.0F;
constexpr float kStackedKeysHeight = 580.0F;
// Wide enough for the longest word of a service's name ("Privacy policy" in Russian) on a 4:3
// screen, which shows the row at three quarters of its size.
constexpr Vector2 kServiceButton{310.0F, kRowHeight};
constexpr float kServiceStep = 8.0F;
constexpr Vector2 kPortraitServiceButton{420.0F, kRowHeight};
constexpr int kPortraitServiceRows = 3;
// Clear of the foot of a screen that the content fills.
constexpr float kServiceBottom = 20.0F;
constexpr Vector2 kPortraitContent{
    2.0F * kPortraitServiceButton.x + kServiceStep,
    kPanelSize.y + kStackedKeysHeight + 2.0F * kPanelGap +
        static_cast<float>(kPortraitServiceRows) * (kRowHeight + kServiceStep) + kServiceBottom};

Node& Panel(Node& screen, float x) {
    const bool general = x < 0.0F;
    engine::Image& panel =
        UiBuilder::Picture(screen.GetScene(), screen, general ? "General" : "Keys", "panel",
                           {0.5F, 0.5F}, {x, kPanelY}, kPanelSize);
    const float top = kPortraitContent.y / 2.0F;
    const Vector2 size{kPanelSize.x, general ? kPanelSize.y : kStackedKeysHeight};
    const float y = general ? top - size.y / 2.0F : top - kPanelSize.y - kPanelGap - size.y / 2.0F;
    engine::RectTransform& rect = panel.GetRectTransform();
    UiBuilder::ForShapes(rect, UiBuilder::Moved(rect, {0.0F, y}, size));
    return panel.GetNode();
}

void BuildLanguages(Node& panel, SettingsController& settings) {
    Heading(panel, "settings_language", 0.0F, kFirstRow, 2.0F * kHalfWidth);
    settings.languages.assign(GameLanguages::kAll.begin(), GameLanguages::kAll.end());
    const engine::Ref<SettingsController> target = &settings;
    for (std::size_t i = 0; i < settings.languages.size(); ++i) {
        const engine::SystemLanguage language = settings.languages[i];
        const float x = (static_cast<float>(i % 4) - 1.5F) * kLanguageColumn;
        const std::size_t row = i / 4;
        const float y = kFirstRow - kHeadingHeight - 4.0F - static_cast<float>(row) * kLanguageStep;
        engine::Button& button =
            UiBuilder::TextButton(panel.GetScene(), panel, "Language " + std::to_string(i),
                                  SettingsController::NativeName(language), false, kTop, {x, y},
                                  kLanguageButton, kLanguageText);
        button.selectOnOpen = i == 0;
        button.onClick.Add([target, language] {
            if (SettingsController* controller = target.Get()) {
                controller->ChooseLanguage(language);
            }
        });
        settings.languageButtons.emplace_back(&button);
    }
}

void BuildSound(Node& panel, SettingsController& settings) {
    engine::Scene& scene = panel.GetScene();
    // Left to right from the frame's left edge: 96 + 8 + 96 + 90 + 96, then the switch.
    constexpr float kSpeaker = -kHalfWidth + 48.0F;
    constexpr float kDown = kSpeaker + 104.0F;
    constexpr float kValue = kDown + 93.0F;
    constexpr float kUp = kValue + 93.0F;
    constexpr float kFullscreen = kHalfWidth - 130.0F;
    Heading(panel, "settings_sound", (kSpeaker + kUp) / 2.0F, kSoundHeadingY, 400.0F, kSubheading);
    ScreenParts::SoundButton(panel, kTop, {kSpeaker, kSoundY});
    const engine::Ref<SettingsController> target = &settings;
    BindClick(UiBuilder::TextButton(scene, panel, "Volume down", "−", false, kTop, {kDown, kSoundY},
                                    {96.0F, kRowHeight}, 48),
              target, &SettingsController::VolumeDown);
    engine::Text& value = UiBuilder::Label(scene, panel, "Volume", "100%", kTop, {kValue, kSoundY},
                                           {90.0F, kRowHeight}, kSubheading, true);
    value.alignment = engine::TextAnchor::MiddleCenter;
    value.wrap = false;
    value.raycastTarget = false;
    settings.volumeText = &value;
    BindClick(UiBuilder::TextButton(scene, panel, "Volume up", "+", false, kTop, {kUp, kSoundY},
                                    {96.0F, kRowHeight}, 48),
              target, &SettingsController::VolumeUp);

    Heading(panel, "settings_fullscreen", kFullscreen, kSoundHeadingY, 260.0F, kSubheading);
    engine::Button& fullscreen = UiBuilder::TextButton(
        scene, panel, "Fullscreen", "", false, kTop, {kFullscreen, kSoundY}, {240.0F, kRowHeight});
    BindClick(fullscreen, target, &SettingsController::ToggleFullscreen);
    settings.fullscreenText = &UiBuilder::LabelOf(fullscreen);

    // Everything it clears is lost for good: the red of a destructive action.
    engine::Button& reset = Translated(panel, "settings_reset", false, kTop, {0.0F, kResetY},
                                       {520.0F, kRowHeight}, ScreenParts::kBodySize);
    UiBuilder::MakeDestructive(reset);
    BindClick(reset, target, &SettingsController::AskResetProgress);
}

void BuildKeys(Node& panel, SettingsController& settings) {
    engine::Scene& scene = panel.GetScene();
    Heading(panel, "settings_keys", 0.0F, kFirstRow, 2.0F * kHalfWidth);
    static constexpr std::array<const char*, KeyBindings::kActionCount> kNames = {
        "settings_key_up",   "settings_key_down",  "settings_key_left", "settings_key_right",
        "settings_key_meat", "settings_key_pause", "settings_key_back"};
    const engine::Ref<SettingsController> target = &settings;
    for (std::size_t i = 0; i < KeyBindings::kActionCount; ++i) {
        const KeyBindings::Action action = KeyBindings::kActions.at(i);
        // Each column's left edge; the two meet in the middle with a gap.
        const float column = i < 4 ? -kHalfWidth : kHalfWidth - kKeyColumn;
        const float y = kFirstRow - kHeadingHeight - 6.0F - static_cast<float>(i % 4) * kRowStep;
        engine::Text& name =
            UiBuilder::Label(scene, panel, kNames.at(i), kNames.at(i), kTop,
                             {column + kKeyName / 2.0F, y}, {kKeyName, kRowHeight}, kSmallText);
        name.alignment = engine::TextAnchor::MiddleRight;
        name.raycastTarget = false;
        UiBuilder::Translate(name, kNames.at(i));
        engine::Button& key = UiBuilder::TextButton(
            scene, panel, std::string("Key ") + kNames.at(i), "", true, kTop,
            {column + kKeyColumn - kKeyButton / 2.0F, y}, {kKeyButton, kRowHeight}, kKeyText);
        key.onClick.Add([target, action] {
            if (SettingsController* controller = target.Get()) {
                controller->Rebind(action);
            }
        });
        settings.keyTexts.emplace_back(&UiBuilder::LabelOf(key));
    }
    BindClick(Translated(panel, "settings_restore_keys", false, kTop,
                         {kHalfWidth - kKeyColumn / 2.0F,
                          kFirstRow - kHeadingHeight - 6.0F - 3.0F * kRowStep},
                         {kKeyColumn, kRowHeight}, kSmallText),
              target, &SettingsController::RestoreDefaultKeys);
}

// The way out to the services that other parts of the scene own.
void BuildServiceButtons(Node& screen, SettingsController& settings) {
    struct Row {
        const char* key;
        Method request;
    };
    static constexpr std::array<Row, 5> kRows = {{
        {"settings_consent", &SettingsController::RequestConsent},
        {"settings_rate", &SettingsController::RequestRate},
        {"settings_feedback", &SettingsController::RequestFeedback},
        {"settings_share", &SettingsController::RequestShare},
        {"settings_privacy_policy", &SettingsController::RequestPrivacyPolicy},
    }};
    const engine::Ref<SettingsController> target = &settings;
    const float step = kServiceButton.x + kServiceStep;
    float x = -2.0F * step;
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        engine::Button& button = Translated(screen, kRows[i].key, false, {0.5F, 0.0F}, {x, 24.0F},
                                            kServiceButton, kServiceText);
        BindClick(button, target, kRows[i].request);
        x += step;
        // Two to a row from the top, the last one alone in the middle.
        const auto row = static_cast<int>(i / 2);
        const bool alone = i + 1 == kRows.size() && i % 2 == 0;
        const float side = alone ? 0.0F : (i % 2 == 0 ? -0.5F : 0.5F);
        const Vector2 at{side * (kPortraitServiceButton.x + kServiceStep),
                         kServiceBottom + static_cast<float>(kPortraitServiceRows - 1 - row) *
                                              (kRowHeight + kServiceStep)};
        engine::RectTransform& rect = *button.GetComponent<engine::RectTransform>();
        UiBuilder::ForShapes(rect, UiBuilder::Moved(rect, at, kPortraitServiceButton));
    }
}

// The consent panel and the social services are scene pieces of their own, found when pressed.
void ConnectServices(SettingsController& settings) {
    settings.OnConsentRequested.Add([] {
        // Without a consent panel in the scene the request is dropped quietly, and the same goes
        // for the privacy policy below.
        if (GDPR::GDPRConsentPanel* consent = GDPR::GDPRConsentPanel::Instance()) {
            consent->OpenPopUp();
        }
    });
    settings.OnPrivacyPolicyRequested.Add([] {
        if (GDPR::GDPRConsentPanel* consent = GDPR::GDPRConsentPanel::Instance()) {
            consent->OpenPrivacyPolicy();
        }
    });
    settings.OnRateRequested.Add(&SocialSetup::OpenRatePanel);
    settings.OnFeedbackRequested.Add(&SocialSetup::SendFeedback);
    settings.OnShareRequested.Add(&SocialSetup::ShareGame);
}

}  // namespace

void SettingsScreen::Build(Node& screen, GameWiring& wiring) {
    ScreenParts::Backdrop(screen, engine::Color::FromHex(0x7CB342));
    ScreenParts::Title(screen, "Settings", "settings_title");
    ScreenParts::BackButton(screen, wiring);
    auto& settings = screen.AddComponent<SettingsController>();
    settings.packCount = static_cast<int>(LevelPacks::kCount);
    // The panels need the whole reference width, or on a portrait screen the height below the
    // title; a smaller screen shows them smaller.
    engine::RectTransform& rect =
        UiBuilder::Rect(screen.GetScene(), ScreenParts::Body(screen), "Content", {0.5F, 0.5F}, {},
                        HudLayout::kReference);
    UiBuilder::ForShapes(rect, UiBuilder::Moved(rect, {}, kPortraitContent));
    Node& content = rect.GetNode();
    content.AddComponent<FitToWidth>().fitOwnRect = true;
    BuildLanguages(Panel(content, -kPanelX), settings);
    BuildSound(*content.FindChild("General"), settings);
    BuildKeys(Panel(content, kPanelX), settings);
    BuildServiceButtons(content, settings);
    ConnectServices(settings);
}
