#include "scene/MenuScreens.h"

#include <array>
#include <cstddef>
#include <string>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ShapeLayout.h"
#include "engine/Text.h"
#include "engine/TextAnchor.h"
#include "flow/DailyStatus.h"
#include "flow/GameController.h"
#include "flow/PauseKeysHint.h"
#include "scene/GameWiring.h"
#include "scene/HudLayout.h"
#include "scene/LevelPacks.h"
#include "scene/ScreenParts.h"
#include "scene/UiBuilder.h"
#include "screens/FitToWidth.h"
#include "screens/LevelSelect.h"
#include "screens/PackSelect.h"
#include "screens/StarRow.h"

namespace {

using engine::Node;
using engine::Vector2;

constexpr Vector2 kWideButton{460.0F, 110.0F};
constexpr Vector2 kHalfButton{222.0F, 104.0F};
constexpr int kWideText = 40;
// "Achievements" on one line inside the half button's face.
constexpr int kHalfText = 24;
constexpr float kColumnTop = -300.0F;
constexpr float kRowGap = 130.0F;
constexpr float kPortraitListMiddle = 0.55F;
// The main menu's art: its rect spans a 4:3 screen at the reference height.
constexpr Vector2 kStage{1200.0F, 900.0F};
constexpr Vector2 kCard{360.0F, 360.0F};
constexpr float kCardGap = 60.0F;
constexpr float kCardMargin = 60.0F;
constexpr auto kCards = static_cast<float>(LevelPacks::kCount);
constexpr float kCardsWidth = kCards * kCard.x + (kCards - 1.0F) * kCardGap + 2.0F * kCardMargin;

// One entry of the main menu's list, top to bottom. A wide entry takes a row of its own; two
// half entries in a row share one.
struct MenuEntry {
    const char* name;
    const char* key;
    void (GameController::*action)();
    bool primary = false;
    bool half = false;
    int fontSize = kWideText;
};

constexpr std::array<MenuEntry, 5> kMenu{{
    {"Play", "label_play", &GameController::ToDifficultySelect, true, false, 48},
    {"Daily", "label_daily", &GameController::ToDaily, false, false, 36},
    {"Gold carrots", "label_gold_carrots", &GameController::ToBuyCarrots},
    {"Leaderboard", "label_leaderboard", &GameController::ShowLeaderboard, false, true, kHalfText},
    {"Achievements", "label_achievements", &GameController::ShowAchievements, false, true,
     kHalfText},
}};

// An entry's row from the top, and its side in the row: -1 left, 0 alone, 1 right.
struct MenuPlace {
    int row;
    int side;
};

// Each entry's place; rows is set to the number of rows the list takes.
std::array<MenuPlace, kMenu.size()> PlaceEntries(int& rows) {
    std::array<MenuPlace, kMenu.size()> places{};
    rows = 0;
    bool halfOpen = false;
    for (std::size_t i = 0; i < kMenu.size(); ++i) {
        if (kMenu[i].half && halfOpen) {
            places[i] = {rows - 1, 1};
            halfOpen = false;
            continue;
        }
        halfOpen = kMenu[i].half;
        places[i] = {rows++, halfOpen ? -1 : 0};
    }
    return places;
}

// Today's level: its name on the upper part of the button, the streak and the day's best (or
// "preparing") in two lines' room below it, for the longer languages.
void AddDailyStatus(engine::Button& daily, GameWiring& wiring) {
    engine::Scene& scene = daily.GetNode().GetScene();
    engine::RectTransform& name = UiBuilder::LabelOf(daily).GetRectTransform();
    name.SetAnchors({0.0F, 0.42F}, {1.0F, 1.0F});
    name.SetSizeDelta({0.0F, 0.0F});
    engine::Text& line =
        UiBuilder::Caption(scene, daily.GetNode(), "Status", "", {0.5F, 0.0F}, {}, {}, 16, true);
    engine::RectTransform& lines = line.GetRectTransform();
    lines.SetAnchors({0.0F, 0.1F}, {1.0F, 0.5F});
    lines.SetSizeDelta({-28.0F, 0.0F});
    line.color = engine::Color::White();
    auto& status = daily.GetNode().AddComponent<DailyStatus>();
    status.m_text = &line;
    status.m_game = wiring.game;
}

// The list hangs from a fixed height on a landscape screen and stands in the middle of a
// portrait one, whose height would otherwise be left empty below it.
void BuildMainButtons(Node& screen, GameWiring& wiring) {
    engine::Scene& scene = screen.GetScene();
    int rows = 0;
    const auto places = PlaceEntries(rows);
    const float height = static_cast<float>(rows - 1) * kRowGap + kWideButton.y;
    engine::RectTransform& column = UiBuilder::Rect(scene, screen, "Menu", {0.5F, 1.0F},
                                                    {0.0F, kColumnTop}, {kWideButton.x, height});
    engine::ShapeLayout::Placement middle = UiBuilder::Moved(column, {}, column.SizeDelta());
    // A little above the middle, which reads as the middle and keeps a longer list clear of
    // the rabbit and the wolf at the foot.
    middle.anchorMin = middle.anchorMax = middle.pivot = {0.5F, kPortraitListMiddle};
    UiBuilder::ForShapes(column, middle);
    const float half = (kWideButton.x - kHalfButton.x) * 0.5F;
    for (std::size_t i = 0; i < kMenu.size(); ++i) {
        const MenuEntry& entry = kMenu[i];
        const Vector2 position{static_cast<float>(places[i].side) * half,
                               -static_cast<float>(places[i].row) * kRowGap};
        engine::Button& button = UiBuilder::TextButton(
            scene, column.GetNode(), entry.name, entry.name, entry.primary, {0.5F, 1.0F}, position,
            entry.half ? kHalfButton : kWideButton, entry.fontSize);
        ScreenParts::TranslateLabel(button, entry.key);
        button.selectOnOpen = i == 0;
        BindClick(button, wiring.game, entry.action);
        if (entry.action == &GameController::ToDaily) {
            AddDailyStatus(button, wiring);
        }
    }
}

// "★ 12/42" between the card's picture and its name.
void BuildPackStars(Node& face, PackSelect& select) {
    engine::Scene& scene = face.GetScene();
    Node& row = UiBuilder::Rect(scene, face, "Stars", {0.5F, 0.0F}, {0.0F, 96.0F}, {200.0F, 44.0F})
                    .GetNode();
    UiBuilder::Picture(scene, row, "Star", StarRow::kLitSprite, {0.5F, 0.5F}, {-62.0F, 0.0F},
                       {44.0F, 44.0F})
        .raycastTarget = false;
    engine::Text& count = UiBuilder::Label(scene, row, "Count", "0/0", {0.5F, 0.5F}, {22.0F, 0.0F},
                                           {124.0F, 44.0F}, 32, true);
    count.alignment = engine::TextAnchor::MiddleLeft;
    count.color = engine::Color::White();
    count.wrap = false;
    count.raycastTarget = false;
    select.m_starTexts.emplace_back(&count);
}

void BuildPackButton(Node& screen, GameWiring& wiring, PackSelect& select, int pack, float x) {
    engine::Scene& scene = screen.GetScene();
    const auto index = static_cast<std::size_t>(pack);
    engine::Button& button =
        UiBuilder::TextButton(scene, screen, std::string("Pack ") + std::to_string(pack), "",
                              pack == 0, {0.5F, 0.5F}, {x, -40.0F}, kCard);
    // Stacked top to bottom on a portrait screen.
    engine::RectTransform& rect = *button.GetComponent<engine::RectTransform>();
    UiBuilder::ForShapes(
        rect,
        UiBuilder::Moved(rect, {0.0F, static_cast<float>(1 - pack) * (kCard.y + kCardGap)}, kCard));
    Node& face = button.GetNode();
    UiBuilder::Picture(scene, face, "Picture", LevelPacks::kWolfSprites[index], {0.5F, 1.0F},
                       {0.0F, -40.0F}, {200.0F, 200.0F})
        .raycastTarget = false;
    engine::Text& name = UiBuilder::Label(scene, face, "Name", LevelPacks::kNameKeys[index],
                                          {0.5F, 0.0F}, {0.0F, 30.0F}, {340.0F, 80.0F}, 40, true);
    name.alignment = engine::TextAnchor::MiddleCenter;
    name.color = engine::Color::White();
    name.raycastTarget = false;
    UiBuilder::Translate(name, LevelPacks::kNameKeys[index]);
    BuildPackStars(face, select);
    engine::Image& lock = UiBuilder::Picture(scene, face, "Lock", "lock", {1.0F, 1.0F},
                                             {-16.0F, -16.0F}, {96.0F, 96.0F});
    lock.raycastTarget = false;
    button.selectOnOpen = pack == 0;
    select.m_packButtons.emplace_back(&button);
    select.m_locks.emplace_back(&lock.GetNode());
    // The map is built after this screen, so it is reached through the game controller when
    // pressed.
    button.onClick.Add([game = wiring.game, pack] {
        GameController* controller = game.Get();
        if (controller == nullptr) {
            return;
        }
        if (LevelSelect* levels = controller->m_levelSelect.Get()) {
            levels->SelectDifficulty(pack);
        }
        controller->ToLevelSelect();
    });
}

}  // namespace

void MenuScreens::BuildMain(Node& screen, GameWiring& wiring) {
    ScreenParts::Backdrop(screen, engine::Color::FromHex(0x8BC34A));
    ScreenParts::Title(screen, "Meadowdash", "");
    engine::Scene& scene = screen.GetScene();
    // The rabbit and the wolf flank the buttons from a stage as wide as a 4:3 screen, which
    // shrinks on narrower ones, so that neither comes to lie under the buttons.
    Node& stage = UiBuilder::Rect(scene, screen, "Stage", {0.5F, 0.0F}, {}, kStage).GetNode();
    stage.AddComponent<FitToWidth>().designWidth = kStage.x;
    UiBuilder::Picture(scene, stage, "Rabbit", "rabbit", {0.0F, 0.0F}, {40.0F, 120.0F},
                       {300.0F, 300.0F})
        .raycastTarget = false;
    UiBuilder::Picture(scene, stage, "Wolf", "wolf_medium", {1.0F, 0.0F}, {-40.0F, 120.0F},
                       {260.0F, 260.0F})
        .raycastTarget = false;
    BuildMainButtons(screen, wiring);
    ScreenParts::GoldCarrotCounter(screen);
    ScreenParts::SoundButton(screen, {1.0F, 1.0F}, {-24.0F, -24.0F});
    engine::Button& settings =
        UiBuilder::IconButton(scene, screen, "Settings", "icon_settings", false, {1.0F, 1.0F},
                              {-136.0F, -24.0F}, {96.0F, 96.0F});
    BindClick(settings, wiring.game, &GameController::ToSettings);
}

void MenuScreens::BuildPackChoice(Node& screen, GameWiring& wiring) {
    ScreenParts::Backdrop(screen, engine::Color::FromHex(0x7CB342));
    ScreenParts::Title(screen, "Choose a difficulty", "label_choose_difficulty");
    ScreenParts::BackButton(screen, wiring);
    auto& select = screen.AddComponent<PackSelect>();
    select.m_levelController = wiring.levels;
    // The cards keep a margin from the screen's edges: narrower screens show them smaller. A
    // portrait screen stacks them below the title.
    engine::RectTransform& rect =
        UiBuilder::Rect(screen.GetScene(), ScreenParts::Body(screen), "Cards", {0.5F, 0.5F}, {},
                        {kCardsWidth, HudLayout::kReference.y});
    constexpr Vector2 kStacked{kCard.x + 2.0F * kCardMargin,
                               kCards * kCard.y + (kCards - 1.0F) * kCardGap + 2.0F * kCardMargin};
    UiBuilder::ForShapes(rect, UiBuilder::Moved(rect, {}, kStacked));
    Node& cards = rect.GetNode();
    cards.AddComponent<FitToWidth>().fitOwnRect = true;
    for (int pack = 0; pack < static_cast<int>(LevelPacks::kCount); ++pack) {
        BuildPackButton(cards, wiring, select, pack,
                        static_cast<float>(pack - 1) * (kCard.x + kCardGap));
    }
}

void MenuScreens::BuildPause(Node& screen, GameWiring& wiring) {
    ScreenParts::Backdrop(screen, engine::Color::FromHex(0x1B3A0F).WithAlpha(0.55F));
    constexpr Vector2 kPausePanel{620.0F, 680.0F};
    Node& panel = ScreenParts::Panel(screen, kPausePanel);
    ScreenParts::PanelTitle(panel, "Paused", "label_paused");
    engine::Scene& scene = screen.GetScene();
    struct Row {
        const char* name;
        const char* key;
        bool primary;
        void (GameController::*action)();
    };
    static constexpr std::array<Row, 3> kRows = {{
        {"Resume", "button_resume", true, &GameController::Resume},
        {"Restart", "button_restart", false, &GameController::Restart},
        {"Menu", "button_menu", false, &GameController::QuitGame},
    }};
    float y = -170.0F;
    for (const Row& row : kRows) {
        engine::Button& button =
            UiBuilder::TextButton(scene, panel, row.name, row.name, row.primary, {0.5F, 1.0F},
                                  {0.0F, y}, {440.0F, 104.0F});
        ScreenParts::TranslateLabel(button, row.key);
        button.selectOnOpen = row.primary;
        BindClick(button, wiring.game, row.action);
        y -= 124.0F;
    }
    // Below the buttons: which keys play on and which leave, as the player has bound them.
    engine::Text& keys =
        UiBuilder::Caption(scene, panel, "Keys", "", {0.5F, 1.0F}, {0.0F, y - 4.0F},
                           {ScreenParts::PanelArea(kPausePanel).width, 80.0F}, 26);
    screen.AddComponent<PauseKeysHint>().text = &keys;
}
