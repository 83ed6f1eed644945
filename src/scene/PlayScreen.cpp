#include "scene/PlayScreen.h"

#include <array>
#include <optional>
#include <string>

#include "actors/PlayerController.h"
#include "common/ProgressBar.h"
#include "engine/AnimationCurve.h"
#include "engine/Application.h"
#include "engine/AssetLibrary.h"
#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/InputAction.h"
#include "engine/Joystick.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ShapeLayout.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/TextAnchor.h"
#include "flow/GameController.h"
#include "flow/GameplayController.h"
#include "flow/MenuController.h"
#include "scene/GameWiring.h"
#include "scene/HudLayout.h"
#include "scene/JoystickShape.h"
#include "scene/ScreenParts.h"
#include "scene/UiBuilder.h"
#include "screens/BootsTimer.h"
#include "screens/ButtonShortcut.h"
#include "screens/ButtonUsable.h"
#include "screens/CollectableToUI.h"
#include "screens/Countdown.h"
#include "screens/DisplayStat.h"
#include "screens/FloatingText.h"
#include "screens/GoldCarrot.h"
#include "screens/LifeBar.h"
#include "screens/ScreenFade.h"
#include "screens/TutorialMessage.h"
#include "session/StatsType.h"

namespace {

using engine::Node;
using engine::RectTransform;
using engine::Vector2;
using Placement = engine::ShapeLayout::Placement;

constexpr Vector2 kTopLeft{0.0F, 1.0F};
constexpr Vector2 kCentre{0.5F, 0.5F};
constexpr float kEdge = 24.0F;

// Counters stack down the left column, above the joystick.
constexpr Vector2 kChipSize{250.0F, 80.0F};
constexpr float kChipGap = 96.0F;
constexpr float kChipIcon = 64.0F;

// The clock bar across the top band, centred over the board's free rect (which sits
// kLeftColumn from the left and kRightColumn from the right).
constexpr float kBoardCentreOffset = (HudLayout::kLeftColumn - HudLayout::kRightColumn) * 0.5F;
constexpr Vector2 kBarSize{560.0F, 34.0F};
constexpr float kBarTop = -34.0F;
constexpr Vector2 kClockBadge{64.0F, 40.0F};
constexpr Vector2 kClockIcon{76.0F, 76.0F};
// From the bar's left end to the clock icon's centre.
constexpr float kClockIconOffset = -70.0F;

// The usable-item buttons stack up from the bottom of the right column; the tutorial line fills
// the column above them.
constexpr Vector2 kItemButton{120.0F, 120.0F};
constexpr float kItemGap = 144.0F;
constexpr float kTutorialInset = 20.0F;
constexpr float kTutorialBottom = 330.0F;
constexpr float kTutorialTop = HudLayout::kTopBand + 20.0F;

constexpr Vector2 kJoystickSize{260.0F, 260.0F};
constexpr Vector2 kKnobSize{120.0F, 120.0F};

constexpr int kCountdownSize = 220;
constexpr int kFlyingIcons = 20;

// Portrait (and squarish landscape, see HudLayout): the top band holds the clock beside the
// sound and pause buttons, and under them a row of the counters and the boots, smaller so that
// four fit the screen's width; the bottom band the joystick in the left corner, the item
// buttons in the right one and the tutorial line between them. Every piece hangs on the band it
// sits in, so a longer screen only moves the bands apart. See HudLayout::kPortraitTopBand and
// kPortraitBottomBand.
constexpr Vector2 kTopRight{1.0F, 1.0F};
constexpr Vector2 kBottomLeft{0.0F, 0.0F};
constexpr Vector2 kBottomRight{1.0F, 0.0F};
constexpr Vector2 kTopCentre{0.5F, 1.0F};
constexpr Vector2 kBottomCentre{0.5F, 0.0F};
constexpr float kPortraitEdge = HudLayout::kPortraitSide;
constexpr Vector2 kRoundButton{96.0F, 96.0F};
constexpr float kButtonGap = 12.0F;
// The buttons' row, and the clock centred on it.
constexpr float kPortraitRowCentre = -kPortraitEdge - kRoundButton.y * 0.5F;
constexpr float kPortraitClockScale = 0.9F;
constexpr float kPortraitChipScale = 0.8F;
constexpr float kPortraitChipGap = 16.0F;
constexpr float kPortraitChipTop = -130.0F;
constexpr int kPortraitChips = 4;
constexpr float kPortraitJoystickScale = 0.9F;
constexpr float kPortraitThumbEdge = 32.0F;
// A little closer than in landscape, so that the band leaves a square screen's largest boards
// room enough.
constexpr float kPortraitItemGap = 136.0F;
constexpr float kPortraitTutorialInset = 20.0F;

constexpr float kPortraitJoystickRight =
    kPortraitThumbEdge + kJoystickSize.x * kPortraitJoystickScale;
constexpr float kPortraitItemsLeft = HudLayout::kReference.y - kPortraitThumbEdge - kItemButton.x;

// Lays a piece out for portrait too; it keeps the placement it was built with in landscape.
void FollowShape(Node& node, const Placement& portrait) {
    auto& layout = node.AddComponent<engine::ShapeLayout>();
    layout.landscape = Placement::Of(*node.GetComponent<RectTransform>());
    layout.portrait = portrait;
    layout.portraitBelowAspect = HudLayout::kPortraitBelowAspect;
}

// A placement whose anchor is its pivot, as UiBuilder places widgets.
Placement At(Vector2 anchor, Vector2 position, Vector2 size, float scale = 1.0F) {
    return {anchor, anchor, position, size, anchor, scale};
}

// The slot of the portrait row of counters, from the left.
Placement PortraitChip(int slot) {
    const float width = kChipSize.x * kPortraitChipScale;
    const float row = static_cast<float>(kPortraitChips) * width +
                      static_cast<float>(kPortraitChips - 1) * kPortraitChipGap;
    return {kTopCentre,
            kTopCentre,
            {-row * 0.5F + static_cast<float>(slot) * (width + kPortraitChipGap), kPortraitChipTop},
            kChipSize,
            kTopLeft,
            kPortraitChipScale};
}

// Phones and tablets are steered by touch; everything else has keys.
bool HasKeyboard(const engine::Application& app) {
    const std::string& platform = app.Platform();
    return platform != "Android" && platform != "iOS";
}

// Re-centres a rect's pivot without moving it, so that it scales about its middle.
void PivotToCentre(RectTransform& rect) {
    const Vector2 offset{(kCentre.x - rect.Pivot().x) * rect.Size().x,
                         (kCentre.y - rect.Pivot().y) * rect.Size().y};
    rect.SetPivot(kCentre);
    rect.SetAnchoredPosition(rect.AnchoredPosition() + offset);
}

engine::Text& CounterText(Node& chip, const char* name, float x, float width,
                          engine::TextAnchor alignment) {
    engine::Text& text = UiBuilder::Label(chip.GetScene(), chip, name, "0", {0.0F, 0.5F}, {x, 0.0F},
                                          {width, 60.0F}, ScreenParts::kCounterSize, true);
    text.alignment = alignment;
    text.raycastTarget = false;
    return text;
}

struct Counter {
    Node* chip;
    // The icon, which the flying icons aim at and which swells when one lands.
    RectTransform* icon;
};

// A panel chip in the left column with an icon and the session's count of type.
Counter BuildCounter(Node& screen, const char* name, const char* sprite, StatsType type, int row) {
    engine::Scene& scene = screen.GetScene();
    auto& chip =
        UiBuilder::Picture(scene, screen, name, "panel", kTopLeft,
                           {kEdge, -kEdge - kChipGap * static_cast<float>(row)}, kChipSize);
    chip.raycastTarget = false;
    FollowShape(chip.GetNode(), PortraitChip(row));
    auto& icon = UiBuilder::Picture(scene, chip.GetNode(), "Icon", sprite, {0.0F, 0.5F},
                                    {10.0F, 0.0F}, {kChipIcon, kChipIcon});
    icon.raycastTarget = false;
    PivotToCentre(icon.GetRectTransform());
    // The treasure count leans against the "/target" that follows it.
    const bool withTarget = type == StatsType::Treasure;
    engine::Text& count =
        withTarget
            ? CounterText(chip.GetNode(), "Count", 84.0F, 72.0F, engine::TextAnchor::MiddleRight)
            : CounterText(chip.GetNode(), "Count", 90.0F, 150.0F, engine::TextAnchor::MiddleLeft);
    count.GetNode().AddComponent<DisplayStat>().m_type = type;
    return {&chip.GetNode(), &icon.GetRectTransform()};
}

// Under the counters while a boost runs: the boots and the share of their time left.
void BuildBootsTimer(Node& screen, GameWiring& wiring, int row) {
    engine::Scene& scene = screen.GetScene();
    auto& chip =
        UiBuilder::Picture(scene, screen, "Boots", "panel", kTopLeft,
                           {kEdge, -kEdge - kChipGap * static_cast<float>(row)}, kChipSize);
    chip.raycastTarget = false;
    FollowShape(chip.GetNode(), PortraitChip(row));
    UiBuilder::Picture(scene, chip.GetNode(), "Icon", "boots", {0.0F, 0.5F}, {10.0F, 0.0F},
                       {kChipIcon, kChipIcon})
        .raycastTarget = false;
    constexpr Vector2 kTrack{140.0F, 26.0F};
    constexpr float kInset = 4.0F;
    auto& back = UiBuilder::Picture(scene, chip.GetNode(), "Bar", "bar_back", {0.0F, 0.5F},
                                    {90.0F, 0.0F}, kTrack);
    back.raycastTarget = false;
    auto& fill =
        UiBuilder::Picture(scene, back.GetNode(), "Fill", "bar_fill", {0.0F, 0.5F}, {kInset, 0.0F},
                           {kTrack.x - 2.0F * kInset, kTrack.y - 2.0F * kInset});
    fill.raycastTarget = false;
    fill.color = engine::Color::FromHex(0x4FC3F7);
    auto& bar = fill.GetNode().AddComponent<ProgressBar>();
    bar.m_mode = ProgressBar::Mode::UI;
    auto& timer = screen.AddComponent<BootsTimer>();
    timer.m_shown = &chip.GetNode();
    timer.m_bar = &bar;
    timer.m_secondsLeft = [player = wiring.player] {
        const PlayerController* rabbit = player.Get();
        return rabbit != nullptr ? rabbit->BoostSecondsLeft() : 0.0F;
    };
    chip.GetNode().SetActive(false);
}

// "/target" after the treasure count; the level's target is known once its countdown begins.
engine::Text& BuildTreasureTarget(Node& treasureChip) {
    engine::Text& target =
        CounterText(treasureChip, "Target", 156.0F, 84.0F, engine::TextAnchor::MiddleLeft);
    target.text = "/0";
    return target;
}

void ShowTreasureTarget(Countdown& countdown, engine::Text& target, GameWiring& wiring) {
    countdown.OnBeginCountdown.Add([text = engine::Ref<engine::Text>(&target),
                                    gameplay = wiring.gameplay] {
        const GameplayController* play = gameplay.Get();
        const LevelController::Level* level = play != nullptr ? play->CurrentLevel() : nullptr;
        if (engine::Text* label = text.Get(); label != nullptr && level != nullptr) {
            label->text =
                "/" +
                std::to_string(level->GetObjectsCount(LevelController::GridObjectType::Treasure));
        }
    });
}

// "+3 s" rising from under the bar's left end into it when seconds land on the clock.
void BuildSecondsGained(Node& clock) {
    engine::Scene& scene = clock.GetScene();
    Node& holder = UiBuilder::Rect(scene, clock, "Seconds gained", {0.0F, 0.5F}, {}, {}).GetNode();
    engine::Text& text = UiBuilder::Label(scene, holder, "Text", "", {0.0F, 0.5F}, {60.0F, -44.0F},
                                          {160.0F, 50.0F}, ScreenParts::kBodySize, true);
    text.alignment = engine::TextAnchor::MiddleLeft;
    text.color = engine::Color::FromHex(0xFFD54F);
    text.raycastTarget = false;
    holder.AddComponent<FloatingText>().m_text = &text;
}

// The whole seconds left on a dark badge at the clock icon's lower right, where it stays
// clear of the buttons and counters on every screen shape.
engine::Text& BuildSecondsBadge(Node& icon) {
    engine::Scene& scene = icon.GetScene();
    auto& badge = UiBuilder::Picture(scene, icon, "Seconds", "bar_back", {1.0F, 0.0F},
                                     {kClockBadge.x * 0.5F, -10.0F}, kClockBadge);
    badge.raycastTarget = false;
    engine::Text& seconds =
        UiBuilder::Label(scene, badge.GetNode(), "Label", "0", kCentre, {}, kClockBadge, 30, true);
    seconds.alignment = engine::TextAnchor::MiddleCenter;
    seconds.raycastTarget = false;
    return seconds;
}

// The share of the level's time left, with the clock icon at its left end; returns the icon,
// where a carrot's seconds land.
RectTransform& BuildClock(Node& screen) {
    engine::Scene& scene = screen.GetScene();
    auto& back = UiBuilder::Picture(scene, screen, "Clock", "bar_back", {0.5F, 1.0F},
                                    {kBoardCentreOffset + 24.0F, kBarTop}, kBarSize);
    back.raycastTarget = false;
    // Shrunk rather than shortened, so that the bar's fill keeps its full length.
    constexpr float kIconReach = -kClockIconOffset + kClockIcon.x * 0.5F;
    FollowShape(back.GetNode(), At(kTopLeft,
                                   {kPortraitEdge + kIconReach * kPortraitClockScale,
                                    kPortraitRowCentre + kBarSize.y * 0.5F * kPortraitClockScale},
                                   kBarSize, kPortraitClockScale));
    constexpr float kInset = 5.0F;
    auto& fill =
        UiBuilder::Picture(scene, back.GetNode(), "Fill", "bar_fill", {0.0F, 0.5F}, {kInset, 0.0F},
                           {kBarSize.x - 2.0F * kInset, kBarSize.y - 2.0F * kInset});
    fill.raycastTarget = false;
    fill.color = engine::Color::FromHex(0xFFB300);
    auto& bar = fill.GetNode().AddComponent<ProgressBar>();
    bar.m_mode = ProgressBar::Mode::UI;
    bar.fillMode = ProgressBar::FillMode::Horizontal;
    BuildSecondsGained(back.GetNode());
    auto& icon = UiBuilder::Picture(scene, back.GetNode(), "Icon", "icon_clock", {0.0F, 0.5F},
                                    {kClockIconOffset, 0.0F}, kClockIcon);
    icon.raycastTarget = false;
    PivotToCentre(icon.GetRectTransform());
    auto& life = back.GetNode().AddComponent<LifeBar>();
    life.m_fill = &fill;
    life.m_secondsText = &BuildSecondsBadge(icon.GetNode());
    life.m_normalColor = fill.color;
    return icon.GetRectTransform();
}

void BuildTopRight(Node& screen, GameWiring& wiring) {
    engine::Button& pause = UiBuilder::IconButton(screen.GetScene(), screen, "Pause", "icon_pause",
                                                  false, kTopRight, {-kEdge, -12.0F}, kRoundButton);
    BindClick(pause, wiring.game, &GameController::Pause);
    FollowShape(pause.GetNode(), At(kTopRight, {-kPortraitEdge, -kPortraitEdge}, kRoundButton));
    engine::Button& sound =
        ScreenParts::SoundButton(screen, kTopRight, {-kEdge - kRoundButton.x - 16.0F, -12.0F});
    FollowShape(sound.GetNode(),
                At(kTopRight, {-kPortraitEdge - kRoundButton.x - kButtonGap, -kPortraitEdge},
                   kRoundButton));
}

engine::Button& ItemButton(Node& screen, const char* name, const char* icon, StatsType type,
                           int row) {
    engine::Button& button = UiBuilder::IconButton(
        screen.GetScene(), screen, name, icon, true, {1.0F, 0.0F},
        {-kEdge - 40.0F, kEdge + kItemGap * static_cast<float>(row)}, kItemButton);
    button.GetNode().AddComponent<ButtonUsable>().m_type = type;
    FollowShape(
        button.GetNode(),
        At(kBottomRight,
           {-kPortraitThumbEdge, kPortraitThumbEdge + kPortraitItemGap * static_cast<float>(row)},
           kItemButton));
    return button;
}

// Bottom right: drop a piece of meat, and spend a gold carrot for seconds; each pressable only
// while there is one to use.
void BuildItemButtons(Node& screen, GameWiring& wiring) {
    engine::Button& meat = ItemButton(screen, "Drop meat", "meat", StatsType::Meat, 0);
    BindClick(meat, wiring.player, &PlayerController::PlaceMeat);
    // The meat key (M, a gamepad's X) presses it, so meat is dropped only when it can be.
    meat.GetNode().AddComponent<ButtonShortcut>().action = engine::InputAction::DropMeat;

    engine::Button& gold =
        ItemButton(screen, "Gold carrot", "carrot_gold", StatsType::CarrotGold, 1);
    auto& spend = gold.GetNode().AddComponent<GoldCarrot>();
    spend.m_goldCarrotStart = &gold.GetNode().GetComponent<engine::Image>()->GetRectTransform();
    // What one carrot buys, on an amber badge at the button's corner.
    engine::Scene& scene = screen.GetScene();
    auto& badge = UiBuilder::Picture(scene, gold.GetNode(), "Seconds", "button_secondary",
                                     {1.0F, 0.0F}, {10.0F, -6.0F}, {66.0F, 42.0F});
    badge.raycastTarget = false;
    engine::Text& seconds = UiBuilder::Label(
        scene, badge.GetNode(), "Label", "+" + std::to_string(spend.m_secondsToAddPerGoldCarrot),
        kCentre, {}, {}, 28, true);
    UiBuilder::Stretch(seconds.GetRectTransform());
    seconds.alignment = engine::TextAnchor::MiddleCenter;
    seconds.color = engine::Color::White();
    seconds.raycastTarget = false;
    BindClick(gold, engine::Ref<GoldCarrot>(&spend), &GoldCarrot::Apply);
}

// The right column above the item buttons, light on the frame's dark green; hidden when the
// level has no line.
void BuildTutorial(Node& screen) {
    engine::Scene& scene = screen.GetScene();
    Node& holder = UiBuilder::FillRect(scene, screen, "Tutorial");
    engine::Text& text = UiBuilder::Label(
        scene, holder, "Text", "", {1.0F, 0.0F}, {-kTutorialInset, kTutorialBottom},
        {HudLayout::kRightColumn - 2.0F * kTutorialInset,
         HudLayout::kReference.y - kTutorialTop - kTutorialBottom},
        ScreenParts::kBodySize - 4);
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = engine::Color::FromHex(0xFFF8E1);
    text.raycastTarget = false;
    // Between the thumbs, where it never covers the board.
    constexpr float kWidth =
        kPortraitItemsLeft - kPortraitJoystickRight - 2.0F * kPortraitTutorialInset;
    constexpr float kBottom = 24.0F;
    FollowShape(text.GetNode(),
                At(kBottomCentre,
                   {(kPortraitJoystickRight + kPortraitItemsLeft - HudLayout::kReference.y) * 0.5F,
                    kBottom},
                   {kWidth, HudLayout::kPortraitBottomBand - kBottom - 8.0F}));
    auto& tutorial = holder.AddComponent<TutorialMessage>();
    tutorial.m_Text = &text;
    if (HasKeyboard(scene.GetEngine().GetApplication())) {
        tutorial.inputKeySuffix = "_keys";
    }
}

// Bottom left; the rabbit's PlayerInput reads the axes it publishes.
void BuildJoystick(Node& screen) {
    engine::Scene& scene = screen.GetScene();
    auto& base = UiBuilder::Picture(scene, screen, "Joystick", "joystick_base", kBottomLeft,
                                    {40.0F, 40.0F}, kJoystickSize);
    // Under the left thumb, a little smaller on the narrow screen.
    FollowShape(base.GetNode(), At(kBottomLeft, {kPortraitThumbEdge, kPortraitThumbEdge},
                                   kJoystickSize, kPortraitJoystickScale));
    auto& knob =
        UiBuilder::Picture(scene, base.GetNode(), "Knob", "joystick_knob", kCentre, {}, kKnobSize);
    knob.raycastTarget = false;
    auto& joystick = base.GetNode().AddComponent<engine::Joystick>();
    joystick.knob = &knob.GetRectTransform();
    joystick.handleRange = JoystickShape::HandleRange(kJoystickSize, kKnobSize);
}

// The big 3-2-1 over the board's centre, shown only while it counts.
Countdown& BuildCountdown(Node& screen) {
    engine::Scene& scene = screen.GetScene();
    constexpr float kLandscape = HudLayout::kReference.x / HudLayout::kReference.y;
    Node& holder = UiBuilder::Rect(scene, screen, "Countdown", kCentre,
                                   HudLayout::FreeCentreOffset(kLandscape), {})
                       .GetNode();
    // Any portrait aspect: the offset does not depend on it.
    FollowShape(holder, At(kCentre, HudLayout::FreeCentreOffset(0.5F), {}));
    engine::Text& text = UiBuilder::Label(scene, holder, "Number", "3", kCentre, {},
                                          {400.0F, 300.0F}, kCountdownSize, true);
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = engine::Color::FromHex(0xFFF8E1);
    text.raycastTarget = false;
    auto& countdown = holder.AddComponent<Countdown>();
    countdown.text = &text;
    // Each number lands big and settles within a quarter of its second.
    countdown.scaleCurve = engine::AnimationCurve{
        {0.0F, 1.6F, 0.0F, -4.0F}, {0.25F, 1.0F, 0.0F, 0.0F}, {1.0F, 1.0F, 0.0F, 0.0F}};
    text.GetNode().SetActive(false);
    return countdown;
}

struct FlightTargets {
    RectTransform* carrot;
    RectTransform* meat;
    RectTransform* treasure;
    RectTransform* goldCarrot;
};

CollectableToUI::Collectable Record(RectTransform* target, const char* icon,
                                    CollectableToUI::SpaceType space) {
    CollectableToUI::Collectable record;
    record.target = target;
    record.icon = engine::AssetLibrary::GetSprite(icon);
    record.animationType = CollectableToUI::TargetAnimationType::Scale;
    record.startSpace = space;
    return record;
}

// On the overlay over every screen (under the flying icons), a fade at every change of screen.
void BuildScreenFade(Node& overlay, GameWiring& wiring) {
    engine::Scene& scene = overlay.GetScene();
    Node& veil = UiBuilder::FillRect(scene, overlay, "Screen fade");
    auto& fade = veil.AddComponent<ScreenFade>();
    fade.m_veil = &veil.AddComponent<engine::Image>();
    MenuController* menus = wiring.menus.Get();
    if (menus == nullptr) {
        return;
    }
    menus->OnMenuSet.Add(
        [fade = engine::Ref<ScreenFade>(&fade),
         shown = std::optional<MenuController::MenuID>()](MenuController::MenuID id) mutable {
            // Setting the screen already shown changes nothing to see.
            if (shown == id) {
                return;
            }
            shown = id;
            if (ScreenFade* screenFade = fade.Get()) {
                screenFade->Play();
            }
        });
}

// On the overlay over every screen, so that a pause or the end screen never cuts a flight off.
void BuildFlights(Node& overlay, const FlightTargets& targets) {
    engine::Scene& scene = overlay.GetScene();
    Node& holder = UiBuilder::FillRect(scene, overlay, "Flying icons");
    auto& flights = holder.AddComponent<CollectableToUI>();
    using Space = CollectableToUI::SpaceType;
    // Indexed by StatsType. A carrot's seconds go to the clock, so its icon does too.
    flights.m_collectables = {Record(targets.carrot, "carrot", Space::World),
                              Record(targets.meat, "meat", Space::World),
                              Record(targets.treasure, "treasure", Space::World),
                              Record(targets.goldCarrot, "carrot_gold", Space::Screen)};
    flights.m_motionCurve = engine::AnimationCurve::EaseInOut(0.0F, 0.0F, 1.0F, 1.0F);
    flights.m_targetScaleCurve = engine::AnimationCurve{
        {0.0F, 0.0F, 0.0F, 0.0F}, {0.3F, 1.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F, 0.0F}};
    flights.m_targetScale = 0.35F;
    flights.m_displayersCount = kFlyingIcons;
    flights.m_displayTemplate = engine::Template("Flying icon", [](Node& root) {
        auto& rect = root.AddComponent<RectTransform>();
        rect.SetSizeDelta({72.0F, 72.0F});
        root.AddComponent<engine::Image>().raycastTarget = false;
    });
    flights.m_displayersHolder = &holder;
}

}  // namespace

void PlayScreen::Build(Node& screen, GameWiring& wiring) {
    RectTransform& clock = BuildClock(screen);
    const Counter treasure = BuildCounter(screen, "Treasures", "treasure", StatsType::Treasure, 0);
    engine::Text& target = BuildTreasureTarget(*treasure.chip);
    const Counter meat = BuildCounter(screen, "Meat", "meat", StatsType::Meat, 1);
    const Counter gold =
        BuildCounter(screen, "Gold carrots", "carrot_gold", StatsType::CarrotGold, 2);
    BuildBootsTimer(screen, wiring, 3);
    BuildTopRight(screen, wiring);
    BuildTutorial(screen);
    BuildItemButtons(screen, wiring);
    BuildJoystick(screen);
    Countdown& countdown = BuildCountdown(screen);
    ShowTreasureTarget(countdown, target, wiring);
    wiring.countdown = &countdown;
    BuildScreenFade(*wiring.overlay, wiring);
    BuildFlights(*wiring.overlay, {&clock, meat.icon, treasure.icon, gold.icon});
}
