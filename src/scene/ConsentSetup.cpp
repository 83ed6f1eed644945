#include "scene/ConsentSetup.h"

#include <cassert>
#include <string>
#include <utility>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SystemLanguage.h"
#include "engine/Text.h"
#include "engine/Vector2.h"
#include "scene/GameLanguages.h"
#include "scene/GameWiring.h"
#include "scene/ScreenParts.h"
#include "scene/UiBuilder.h"
#include "screens/FitToWidth.h"
#include "services/GDPR/GDPRButton.h"
#include "services/GDPR/GDPRConsentPanel.h"
#include "services/GDPR/Localization/GDPRLocalization.h"
#include "services/GDPR/Localization/GDPRTranslatedText.h"

namespace {

using engine::Color;
using engine::Node;
using engine::Vector2;
using GDPR::GDPRConsentPanel;

constexpr float kGap = 16.0F;
constexpr float kScreenMargin = 24.0F;
// Between the answers when they stand side by side.
constexpr float kAnswerGap = 40.0F;
constexpr float kLineHeight = 44.0F;
constexpr Vector2 kPolicyButton{560.0F, 88.0F};
// Between the policy button and the answers: the line that says which answer is the choice.
constexpr float kCurrentGap = 6.0F;
constexpr float kAnswerHeight = 104.0F;
constexpr int kSmallFont = 26;
constexpr int kButtonFont = 30;

// Wide screens set the answers side by side; the others stack them in a taller panel.
struct Layout {
    const char* name;
    Vector2 panel;
    // The narrower panel takes the longer titles in a smaller size, on one line.
    int titleSize;
    float messageHeight;
    float policyLabelHeight;
    // Two lines in the narrower panel.
    float currentHeight;
    bool stacked;
};

constexpr Layout kLandscape{
    "Landscape", {1240.0F, 820.0F}, ScreenParts::kTitleSize, 220.0F, 44.0F, 44.0F, false};
constexpr Layout kPortrait{"Portrait", {820.0F, 1120.0F}, 52, 320.0F, 80.0F, 80.0F, true};

void TranslateConsent(engine::Text& label, const std::string& key) {
    auto& translated = label.GetNode().AddComponent<GDPR::Localization::GDPRTranslatedText>();
    translated.key = key;
    translated.useTextFont = true;
}

// Places text at a distance of top below the panel's upper edge, centred across it. The caption
// starts out blank, and the key decides what fills it.
engine::Text& Line(Node& panel, const char* name, const std::string& key, float top, float width,
                   float height, int fontSize, bool bold = false) {
    engine::Text& text = UiBuilder::Caption(panel.GetScene(), panel, name, "", {0.5F, 1.0F},
                                            {0.0F, -top}, {width, height}, fontSize, bold);
    // An empty key leaves the text untranslated; the policy address uses this, as its text is
    // handed to the consent component through policyDisplay.
    if (!key.empty()) {
        TranslateConsent(text, key);
    }
    return text;
}

engine::Button& Button(Node& panel, const char* name, const std::string& key, bool primary,
                       Vector2 anchor, Vector2 position, Vector2 size) {
    engine::Button& button = UiBuilder::TextButton(panel.GetScene(), panel, name, "", primary,
                                                   anchor, position, size, kButtonFont);
    TranslateConsent(UiBuilder::LabelOf(button), key);
    return button;
}

// An answer stores the choice, then closes the layout that asked.
void BindAnswer(engine::Button& button, const engine::Ref<GDPRConsentPanel>& panel,
                const engine::Ref<Node>& layout, bool personalized) {
    // The references are captured by copy because the handler runs long after the builder has
    // returned. Each target is checked by itself, so the layout still closes when the consent
    // component is gone.
    button.onClick.Add([panel, layout, personalized] {
        if (GDPRConsentPanel* consent = panel.Get()) {
            consent->ChangeConsent(personalized);
        }
        if (Node* node = layout.Get()) {
            node->SetActive(false);
        }
    });
}

void BuildAnswers(Node& panel, const Layout& layout, const engine::Ref<GDPRConsentPanel>& consent,
                  const engine::Ref<Node>& root) {
    const engine::Rect area = ScreenParts::PanelArea(layout.panel);
    const float width = layout.stacked ? area.width : (area.width - kAnswerGap) / 2.0F;
    const Vector2 size{width, kAnswerHeight};
    const float offset = (width + kAnswerGap) / 2.0F;
    const float bottom = area.y;
    const Vector2 yesAt =
        layout.stacked ? Vector2{0.0F, bottom + kAnswerHeight + kGap} : Vector2{offset, bottom};
    const Vector2 noAt = layout.stacked ? Vector2{0.0F, bottom} : Vector2{-offset, bottom};
    engine::Button& yes =
        Button(panel, "Personalised", "gdpr_accept", true, {0.5F, 0.0F}, yesAt, size);
    yes.selectOnOpen = true;
    engine::Button& no =
        Button(panel, "Non-personalised", "gdpr_decline", false, {0.5F, 0.0F}, noAt, size);
    BindAnswer(yes, consent, root, true);
    BindAnswer(no, consent, root, false);
    if (GDPRConsentPanel* panelComponent = consent.Get()) {
        panelComponent->answers.push_back({&yes, true});
        panelComponent->answers.push_back({&no, false});
    }
}

// One layout: a veil over the whole screen and the panel on it. Returns the layout's root and
// the text that shows the policy's address.
std::pair<Node*, engine::Text*> BuildLayout(Node& canvas, const Layout& layout,
                                            const engine::Ref<GDPRConsentPanel>& consent) {
    engine::Scene& scene = canvas.GetScene();
    Node& root = UiBuilder::FillRect(scene, canvas, layout.name);
    ScreenParts::Backdrop(root, Color::FromHex(0x3E2723, 0.6F));
    Node& panel = ScreenParts::Panel(root, layout.panel);
    // The wide layout is wider than a 4:3 screen: shown smaller there.
    auto& fit = panel.AddComponent<FitToWidth>();
    fit.fitOwnRect = true;
    fit.margin = kScreenMargin;

    const engine::Rect area = ScreenParts::PanelArea(layout.panel);
    const float textWidth = area.width;
    float top = layout.panel.y - area.YMax();
    Line(panel, "Title", "gdpr_title", top, textWidth, ScreenParts::kPanelTitleHeight,
         layout.titleSize, true);
    top += ScreenParts::kPanelTitleHeight + kGap;
    Line(panel, "Message", "gdpr_message", top, textWidth, layout.messageHeight,
         ScreenParts::kBodySize);
    top += layout.messageHeight + kGap;
    Line(panel, "Policy label", "gdpr_policy", top, textWidth, layout.policyLabelHeight,
         kSmallFont);
    top += layout.policyLabelHeight;
    engine::Text& address =
        Line(panel, "Policy address", "", top, textWidth, kLineHeight, kSmallFont, true);
    address.color = Color::FromHex(0x1565C0);
    top += kLineHeight + kGap;
    engine::Button& policy = Button(panel, "Privacy policy", "gdpr_policy_button", false,
                                    {0.5F, 1.0F}, {0.0F, -top}, kPolicyButton);
    policy.onClick.Add([consent] {
        if (GDPRConsentPanel* panelComponent = consent.Get()) {
            panelComponent->OpenPrivacyPolicy();
        }
    });
    top += kPolicyButton.y + kCurrentGap;
    engine::Text& current = Line(panel, "Current choice", "gdpr_current", top, textWidth,
                                 layout.currentHeight, kSmallFont);
    if (GDPRConsentPanel* panelComponent = consent.Get()) {
        panelComponent->currentChoiceDisplay.emplace_back(&current.GetNode());
    }
    BuildAnswers(panel, layout, consent, root);
    root.SetActive(false);
    return {&root, &address};
}

void ConfigureLocalization(GDPR::Localization::GDPRLocalization& localization) {
    localization.fileLocation = "GDPR/values";
    localization.useDeviceLanguage = true;
    // Every language the game speaks has the panel's texts too: the question reads in the
    // language of the rest of the game.
    localization.supportedLanguages.assign(GameLanguages::kAll.begin(), GameLanguages::kAll.end());
}

}  // namespace

engine::Template ConsentSetup::ConsentTemplate() {
    return engine::Template("Consent", [](Node& root) {
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.sortingOrder = kCanvasSortingOrder;
        // Sized as the screens below, whichever way the screen is turned.
        canvas.matchShortSide = true;
        root.AddComponent<engine::RectTransform>();
        // First, so that its table is loaded before any of the panel's texts reads it.
        ConfigureLocalization(root.AddComponent<GDPR::Localization::GDPRLocalization>());
        auto& consent = root.AddComponent<GDPRConsentPanel>();
        consent.policyLink = kPolicyLink;
        const auto [landscape, landscapeAddress] = BuildLayout(root, kLandscape, consent);
        const auto [portrait, portraitAddress] = BuildLayout(root, kPortrait, consent);
        consent.popUpLandscape = landscape;
        consent.popUpPortrait = portrait;
        consent.policyDisplay = {landscapeAddress, portraitAddress};
    });
}

GDPRConsentPanel& ConsentSetup::Build(engine::Scene& scene) {
    scene.Instantiate(ConsentTemplate());
    // Asked for through Instance because the node just placed may be a copy that has given way to
    // an earlier panel.
    GDPRConsentPanel* panel = GDPRConsentPanel::Instance();
    assert(panel != nullptr);
    return *panel;
}

void ConsentSetup::BindReopen(engine::Button& button) {
    auto& reopen = button.GetNode().AddComponent<GDPR::GDPRButton>();
    BindClick(button, engine::Ref<GDPR::GDPRButton>(reopen), &GDPR::GDPRButton::OpenGDPR);
}
