/*
 * Builds the interface pieces that screens and popups have in common, adding each under the node
 * passed in. Where a reference comes back, the caller may go on adjusting the part, as the popups
 * do with PanelTitle. Title and Body also carry a second placement for portrait screens. PanelArea
 * is the shared measure of a panel's free space: PanelTitle and the popup buttons are both placed
 * by it, so a change there moves them together.
 */
#include "scene/ScreenParts.h"

#include "actors/AudioToggle.h"
#include "common/AudioController.h"
#include "engine/AssetLibrary.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ShapeLayout.h"
#include "engine/Text.h"
#include "engine/TextAnchor.h"
#include "flow/MenuController.h"
#include "flow/SettingsController.h"
#include "scene/GameWiring.h"
#include "scene/PanelFrame.h"
#include "scene/UiBuilder.h"
#include "screens/DisplayStat.h"
#include "session/StatsType.h"

using engine::Node;

void ScreenParts::Backdrop(Node& screen, engine::Color colour) {
    auto& image = UiBuilder::Picture(screen.GetScene(), screen, "Backdrop", "", {0.5F, 0.5F}, {},
                                     {0.0F, 0.0F});
    UiBuilder::Stretch(image.GetRectTransform());
    image.sprite = nullptr;
    image.color = colour;
}

engine::Text& ScreenParts::Title(Node& screen, const std::string& text, const std::string& key) {
    engine::Text& title = UiBuilder::Caption(screen.GetScene(), screen, "Title", text, {0.5F, 1.0F},
                                             {0.0F, -60.0F}, {1200.0F, 90.0F}, kTitleSize, true);
    // A portrait screen is too narrow for a title between the corner buttons.
    engine::RectTransform& rect = title.GetRectTransform();
    UiBuilder::ForShapes(rect, UiBuilder::Moved(rect, {0.0F, -kPortraitTopBand},
                                                {kPortraitWidth - 2.0F * kPortraitMargin, 90.0F}));
    // With an empty key the text stays as given, for callers that fill it in themselves.
    if (!key.empty()) {
        UiBuilder::Translate(title, key);
    }
    return title;
}

Node& ScreenParts::Body(Node& screen) {
    Node& body = UiBuilder::FillRect(screen.GetScene(), screen, "Body");
    auto& rect = *body.GetComponent<engine::RectTransform>();
    engine::ShapeLayout::Placement below = engine::ShapeLayout::Placement::Of(rect);
    // The pivot on the bottom edge makes the negative height come off the top alone. With a band
    // of 200 on a screen 1000 high, the body would keep the lower 800.
    below.pivot = {0.5F, 0.0F};
    below.sizeDelta = {0.0F, -kPortraitContentTop};
    UiBuilder::ForShapes(rect, below);
    return body;
}

Node& ScreenParts::Panel(Node& screen, engine::Vector2 size) {
    return UiBuilder::Picture(screen.GetScene(), screen, "Panel", "panel", {0.5F, 0.5F}, {}, size)
        .GetNode();
}

engine::Text& ScreenParts::PanelTitle(Node& panel, const std::string& text,
                                      const std::string& key) {
    // Read at once, so the panel needs its RectTransform and final size before this call.
    const engine::Vector2 size = panel.GetComponent<engine::RectTransform>()->Size();
    const engine::Rect area = PanelArea(size);
    // PanelArea measures y upwards from the panel's bottom, while the title hangs from the top,
    // hence the subtraction. In a panel 590 high whose area ends at 550, the title starts 40 below
    // the top edge.
    engine::Text& title = UiBuilder::Caption(panel.GetScene(), panel, "Title", text, {0.5F, 1.0F},
                                             {0.0F, -(size.y - area.YMax())},
                                             {area.width, kPanelTitleHeight}, kTitleSize, true);
    if (!key.empty()) {
        UiBuilder::Translate(title, key);
    }
    return title;
}

engine::Rect ScreenParts::PanelArea(engine::Vector2 panelSize) {
    const PanelFrame frame({0.0F, 0.0F, panelSize.x, panelSize.y});
    // Far enough in that a widget in a corner of the free space clears the frame's rounded
    // corner (1 - 1/sqrt 2 of the radius, and a little).
    const float side = frame.CornerRadius() * 0.3F;
    const engine::Rect& inner = frame.Inner();
    // The inset applies on both sides, so width and height lose it twice. A corner radius of 40
    // gives 12 a side, and an inner width of 800 becomes 776.
    return {inner.x + side, inner.y + side, inner.width - 2.0F * side, inner.height - 2.0F * side};
}

void ScreenParts::TranslateLabel(engine::Button& button, const std::string& key) {
    UiBuilder::Translate(UiBuilder::LabelOf(button), key);
}

engine::Button& ScreenParts::BackButton(Node& screen, GameWiring& wiring) {
    engine::Button& back =
        UiBuilder::IconButton(screen.GetScene(), screen, "Back", "icon_back", false, {0.0F, 1.0F},
                              {24.0F, -24.0F}, {96.0F, 96.0F});
    BindClick(back, wiring.menus, &MenuController::Back);
    return back;
}

engine::Button& ScreenParts::SoundButton(Node& screen, engine::Vector2 anchor,
                                         engine::Vector2 position) {
    engine::Button& button =
        UiBuilder::IconButton(screen.GetScene(), screen, "Sound", "icon_sound_on", false, anchor,
                              position, {96.0F, 96.0F});
    // The name has to match the child that IconButton makes, since the toggle is added straight to
    // it.
    Node* icon = button.GetNode().FindChild("Icon");
    auto& toggle = icon->AddComponent<AudioToggle>();
    toggle.m_spriteOn = engine::AssetLibrary::GetSprite("icon_sound_on");
    toggle.m_spriteOff = engine::AssetLibrary::GetSprite("icon_sound_off");
    // Read once, as the button is built.
    toggle.m_maxVolume = SettingsController::SavedVolume();
    button.onClick.Add(&toggle, &AudioToggle::Toggle);
    // The sound is looked up at each press, not when the button is built.
    button.onClick.Add([] { AudioController::PlaySFX(AudioController::uiButton()); });
    return button;
}

void ScreenParts::GoldCarrotCounter(Node& screen, Corner corner) {
    engine::Scene& scene = screen.GetScene();
    // On the right the count, which reads to the right of the icon, needs room of its own.
    const bool right = corner == Corner::TopRight;
    auto& icon = UiBuilder::Picture(
        scene, screen, "Gold carrots", "carrot_gold", {right ? 1.0F : 0.0F, 1.0F},
        {right ? -190.0F : 24.0F, right ? -32.0F : -24.0F}, {80.0F, 80.0F});
    icon.raycastTarget = false;
    // As a child of the icon, the count follows it into either corner with the same offset. That
    // offset reaches 150 past the icon's right edge, so an inset of only 24 on the right would
    // push the number off the screen.
    engine::Text& count = UiBuilder::Label(scene, icon.GetNode(), "Count", "0", {1.0F, 0.5F},
                                           {150.0F, 0.0F}, {140.0F, 60.0F}, kCounterSize, true);
    // Left alignment keeps the first digit beside the icon as the number grows.
    count.alignment = engine::TextAnchor::MiddleLeft;
    count.raycastTarget = false;
    count.GetNode().AddComponent<DisplayStat>().m_type = StatsType::CarrotGold;
}
