#include "scene/EndScreens.h"

#include <array>
#include <string>

#include "actors/Enemy.h"
#include "engine/AssetLibrary.h"
#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TextAnchor.h"
#include "flow/DailyStatus.h"
#include "flow/GameController.h"
#include "scene/GameWiring.h"
#include "scene/ScreenParts.h"
#include "scene/UiBuilder.h"
#include "screens/ButtonUseCarrot.h"
#include "screens/ButtonUseCarrotDynamic.h"
#include "screens/BuyCarrots.h"
#include "screens/Celebration.h"
#include "screens/CentredRow.h"
#include "screens/EndScreen.h"
#include "screens/FitToWidth.h"
#include "screens/LoseTime.h"
#include "screens/StarRow.h"
#include "services/ButtonRewardedAd.h"
#include "services/TranslatedTextDynamic.h"
#include "session/GameplaySession.h"

namespace {

using engine::Node;
using engine::Vector2;

constexpr Vector2 kPanelSize{960.0F, 720.0F};
constexpr Vector2 kButton{360.0F, 104.0F};
// Reference pixels kept free beside a panel on a narrow screen, both sides together.
constexpr float kScreenMargin = 48.0F;
// The banner's own buttons stand in one row above the shared restart and menu row.
constexpr float kBannerRowY = 230.0F;
constexpr float kSharedRowY = 70.0F;
constexpr Vector2 kShopPanel{760.0F, 520.0F};
constexpr Vector2 kShopLine{660.0F, 96.0F};
// The time-out banner's line, between its picture and its row of choices.
constexpr float kTimeOutLineY = -318.0F;

constexpr Vector2 kLineBox{820.0F, 60.0F};

// A translated line; value, when given, takes the place of the text's "<string0>".
engine::Text& Line(Node& parent, const std::string& name, const std::string& key, float y, int size,
                   const std::string& value = {}, Vector2 box = kLineBox) {
    engine::Text& text = UiBuilder::Caption(parent.GetScene(), parent, name, key, {0.5F, 1.0F},
                                            {0.0F, y}, box, size);
    if (value.empty()) {
        UiBuilder::Translate(text, key);
    } else {
        auto& translated = text.GetNode().AddComponent<Localization::TranslatedTextDynamic>();
        translated.key = key;
        translated.toReplace = {"<string0>"};
        translated.valuesToReplaceWith = {value};
    }
    return text;
}

Node& Banner(Node& panel, const char* name, const char* titleKey, const char* picture) {
    engine::Scene& scene = panel.GetScene();
    Node& banner = UiBuilder::FillRect(scene, panel, name);
    ScreenParts::PanelTitle(banner, titleKey, titleKey);
    UiBuilder::Picture(scene, banner, "Picture", picture, {0.5F, 1.0F}, {0.0F, -130.0F},
                       {180.0F, 180.0F})
        .raycastTarget = false;
    return banner;
}

// Gold and white stars bursting from behind the won banner's picture each time it shows.
void Celebrate(Node& banner) {
    constexpr int kSparks = 12;
    engine::Scene& scene = banner.GetScene();
    // Behind the picture: the burst comes out from under the chest.
    Node& burst =
        UiBuilder::Rect(scene, banner, "Sparkles", {0.5F, 1.0F}, {0.0F, -220.0F}, {}).GetNode();
    burst.SetSiblingIndex(0);
    auto& celebration = banner.AddComponent<Celebration>();
    for (int i = 0; i < kSparks; ++i) {
        engine::Image& spark = UiBuilder::Picture(scene, burst, "Spark " + std::to_string(i + 1),
                                                  "icon_star", {0.5F, 0.5F}, {}, {56.0F, 56.0F});
        spark.raycastTarget = false;
        spark.color = i % 2 == 0 ? engine::Color::FromHex(0xFFD54F) : engine::Color::White();
        spark.GetNode().SetActive(false);
        celebration.m_sparks.emplace_back(&spark);
    }
}

// The won banner's account of the win: the stars under its picture, the time left on the
// picture's left, and on its right the best time or "new best" in its place. Two lines' room
// each beside the picture, for the longer languages.
constexpr float kWinStarsY = -280.0F;
constexpr float kBesideY = -168.0F;
constexpr float kBesideX = 280.0F;
constexpr Vector2 kBesideBox{290.0F, 120.0F};

// A line of seconds: "<string0>" the whole seconds, "<string1>" the tenth; built with wide
// digits so that the fit of every translation is measured at its longest.
Localization::TranslatedTextDynamic& SecondsLine(Node& banner, const std::string& name,
                                                 const char* key, float x) {
    engine::Text& text = UiBuilder::Caption(banner.GetScene(), banner, name, key, {0.5F, 1.0F},
                                            {x, kBesideY}, kBesideBox, ScreenParts::kBodySize);
    auto& translated = text.GetNode().AddComponent<Localization::TranslatedTextDynamic>();
    translated.key = key;
    translated.toReplace = {"<string0>", "<string1>"};
    translated.valuesToReplaceWith = {"888", "8"};
    return translated;
}

void BuildWinAccount(Node& banner, EndScreen& end) {
    engine::Scene& scene = banner.GetScene();
    Node& row =
        UiBuilder::Rect(scene, banner, "Stars", {0.5F, 1.0F}, {0.0F, kWinStarsY}, {270.0F, 84.0F})
            .GetNode();
    auto& stars = row.AddComponent<StarRow>();
    // The middle star stands a little higher and larger, as on a podium.
    for (int i = 0; i < 3; ++i) {
        const bool middle = i == 1;
        const float side = middle ? 84.0F : 70.0F;
        engine::Image& star = UiBuilder::Picture(
            scene, row, "Star " + std::to_string(i + 1), StarRow::kEmptySprite, {0.5F, 0.5F},
            {static_cast<float>(i - 1) * 90.0F, middle ? 8.0F : 0.0F}, {side, side});
        star.raycastTarget = false;
        star.preserveAspect = true;
        stars.m_stars.emplace_back(&star);
    }
    end.m_winStars = &stars;
    end.m_timeLeft = &SecondsLine(banner, "Time left", "label_time_left", -kBesideX);
    end.m_bestTime = &SecondsLine(banner, "Best time", "label_best_time", kBesideX);
    engine::Text& newBest =
        UiBuilder::Caption(scene, banner, "New best", "label_new_best", {0.5F, 1.0F},
                           {kBesideX, kBesideY}, kBesideBox, ScreenParts::kCounterSize, true);
    UiBuilder::Translate(newBest, "label_new_best");
    newBest.color = engine::Color::FromHex(0xE65100);
    newBest.GetNode().SetActive(false);
    end.m_newBest = &newBest.GetNode();
}

engine::Button& Button(Node& parent, const char* name, const char* key, bool primary, float x,
                       float y) {
    engine::Button& button = UiBuilder::TextButton(parent.GetScene(), parent, name, name, primary,
                                                   {0.5F, 0.0F}, {x, y}, kButton, 32);
    ScreenParts::TranslateLabel(button, key);
    // The way on is where the keyboard focus starts.
    button.selectOnOpen = primary;
    return button;
}

// A rewarded video whose reward buys one gold carrot's worth of seconds.
engine::Button& VideoContinue(Node& parent, GameWiring& wiring, float y) {
    engine::Button& button = Button(parent, "Watch video", "button_watch_video", true, 0.0F, y);
    auto& video = button.GetNode().AddComponent<ButtonRewardedAd>();
    BindClick(button, engine::Ref<ButtonRewardedAd>(&video), &ButtonRewardedAd::Show);
    video.OnSuccess.Add([game = wiring.game] {
        if (GameController* controller = game.Get()) {
            GameplaySession::ModifyStat(StatsType::CarrotGold, 1);
            controller->ContinueAfterTime(1);
        }
    });
    return button;
}

constexpr Vector2 kSpendButton{170.0F, 104.0F};
constexpr float kRowSpacing = 30.0F;

// A spend button: the number of gold carrots beside the carrot. The number is the button's
// first text, where ButtonUseCarrotDynamic writes its amount, and is not translated.
engine::Button& SpendButton(Node& fragment, const char* name, int amount) {
    engine::Scene& scene = fragment.GetScene();
    engine::Button& button =
        UiBuilder::TextButton(scene, fragment, name, std::to_string(amount), true, {0.5F, 0.0F},
                              {0.0F, kBannerRowY}, kSpendButton, ScreenParts::kCounterSize);
    engine::RectTransform& number = UiBuilder::LabelOf(button).GetRectTransform();
    number.SetAnchors({0.0F, 0.0F}, {0.5F, 1.0F});
    number.SetSizeDelta({0.0F, 0.0F});
    UiBuilder::LabelOf(button).alignment = engine::TextAnchor::MiddleRight;
    UiBuilder::Picture(scene, button.GetNode(), "Carrot", "carrot_gold", {0.5F, 0.5F},
                       {40.0F, 0.0F}, {64.0F, 64.0F})
        .raycastTarget = false;
    // The way on for a player who holds gold carrots: the keys start here.
    button.selectOnOpen = true;
    return button;
}

// One gold carrot to spend, and up to three: the dynamic button shows from two held on, where
// it first differs from the one-carrot button.
std::array<engine::Button*, 2> BuildSpendButtons(Node& some, GameWiring& wiring, LoseTime& lose) {
    engine::Button& one = SpendButton(some, "Use 1", 1);
    auto& useOne = one.GetNode().AddComponent<ButtonUseCarrot>();
    useOne.amount = 1;
    one.onClick.Add([game = wiring.game] {
        if (GameController* controller = game.Get()) {
            controller->ContinueAfterTime(1);
        }
    });
    engine::Button& most = SpendButton(some, "Use more", ButtonUseCarrotDynamic::MAX_CARROTS);
    auto& fromTwo = most.GetNode().AddComponent<ButtonUseCarrot>();
    fromTwo.amount = 2;
    auto& useMost = most.GetNode().AddComponent<ButtonUseCarrotDynamic>();
    useMost.gameController = wiring.game;
    BindClick(most, engine::Ref<ButtonUseCarrotDynamic>(&useMost), &ButtonUseCarrotDynamic::Apply);
    lose.m_useButtons = {&useOne, &fromTwo};
    lose.m_useButtonsDynamic = {&useMost};
    return {&one, &most};
}

engine::Ref<engine::RectTransform> RectOf(const engine::Button& button) {
    return button.GetComponent<engine::RectTransform>();
}

// The clock's banner: a line and one row of choices under the picture, centred over whichever
// of them show (the spend buttons, the video when one is ready, the way to more carrots).
void BuildTimeOut(Node& banner, GameWiring& wiring, EndScreen& end) {
    auto& lose = banner.AddComponent<LoseTime>();
    auto& row = banner.AddComponent<CentredRow>();
    row.m_spacing = kRowSpacing;
    engine::Scene& scene = banner.GetScene();
    Node& none = UiBuilder::FillRect(scene, banner, "No carrots");
    Line(none, "Message", "label_no_gold_carrots", kTimeOutLineY, ScreenParts::kBodySize);
    engine::Button& more =
        Button(none, "Get gold carrots", "label_get_gold_carrots", false, 0.0F, kBannerRowY);
    BindClick(more, wiring.game, &GameController::ToBuyCarrots);

    Node& some = UiBuilder::FillRect(scene, banner, "Has carrots");
    engine::Text& held =
        Line(some, "Message", "label_use_gold_carrots", kTimeOutLineY, ScreenParts::kBodySize, "0");
    lose.m_carrotsHeldText = held.GetComponent<Localization::TranslatedTextDynamic>();
    const auto [one, most] = BuildSpendButtons(some, wiring, lose);

    engine::Button& video = VideoContinue(banner, wiring, kBannerRowY);
    end.m_rewardedButtons.emplace_back(&video.GetNode());
    row.m_items = {RectOf(*one), RectOf(*most), RectOf(video), RectOf(more)};
    lose.m_fragments = {&none, &some};
}

// After a daily level: the streak of days won in a row.
void DailyLine(Node& banner, GameWiring& wiring) {
    // Between the way on and the shared row of restart and menu.
    engine::Text& line = UiBuilder::Caption(banner.GetScene(), banner, "Daily", "", {0.5F, 1.0F},
                                            {0.0F, -498.0F}, {kLineBox.x, 40.0F}, 24);
    auto& status = line.GetNode().AddComponent<DailyStatus>();
    status.m_text = &line;
    status.m_game = wiring.game;
    status.m_afterDailyOnly = true;
}

}  // namespace

void EndScreens::BuildEnd(Node& screen, GameWiring& wiring) {
    ScreenParts::Backdrop(screen, engine::Color::FromHex(0x1B3A0F).WithAlpha(0.55F));
    Node& panel = ScreenParts::Panel(screen, kPanelSize);
    // Whole on a portrait screen too.
    panel.AddComponent<FitToWidth>().designWidth = kPanelSize.x + kScreenMargin;
    auto& end = screen.AddComponent<EndScreen>();

    Node& won = Banner(panel, "Won", "label_level_won", "treasure");
    Celebrate(won);
    BuildWinAccount(won, end);
    DailyLine(won, wiring);
    BindClick(Button(won, "Next level", "button_next_level", true, 0.0F, kBannerRowY), wiring.game,
              &GameController::ToLastLevelPlayed);
    Node& wolf = Banner(panel, "Wolf", "label_caught_by_wolf", "wolf_hard");
    // The wolf that caught the rabbit, whichever kind it was.
    end.m_catcherPicture = wolf.FindChild("Picture")->GetComponent<engine::Image>();
    end.m_catcherPortrait = [] {
        const Enemy* catcher = Enemy::LastCatcher();
        return catcher != nullptr ? catcher->Portrait() : nullptr;
    };
    BindClick(Button(wolf, "Continue", "button_continue", true, 0.0F, kBannerRowY), wiring.game,
              &GameController::ContinueAfteWolf);
    Node& time = Banner(panel, "Time", "label_time_up", "icon_clock");
    BuildTimeOut(time, wiring, end);
    end.m_banners = {&won, &wolf, &time};

    BindClick(Button(panel, "Restart", "button_restart", false, -200.0F, kSharedRowY), wiring.game,
              &GameController::Restart);
    BindClick(Button(panel, "Menu", "button_menu", false, 200.0F, kSharedRowY), wiring.game,
              &GameController::QuitGame);
    wiring.endScreen = &end;
}

void EndScreens::BuildBuyCarrots(Node& screen, GameWiring& wiring) {
    ScreenParts::Backdrop(screen, engine::Color::FromHex(0x7CB342));
    ScreenParts::Title(screen, "Gold carrots", "label_gold_carrots");
    ScreenParts::BackButton(screen, wiring);
    ScreenParts::GoldCarrotCounter(screen, ScreenParts::Corner::TopRight);
    Node& panel = ScreenParts::Panel(screen, kShopPanel);
    panel.AddComponent<FitToWidth>().designWidth = kShopPanel.x + kScreenMargin;
    engine::Scene& scene = screen.GetScene();
    UiBuilder::Picture(scene, panel, "Gold carrot", "carrot_gold", {0.5F, 1.0F}, {0.0F, -40.0F},
                       {200.0F, 200.0F})
        .raycastTarget = false;
    // Two lines' room each, inside the panel's rim, for the longer languages.
    Line(panel, "Reward", "label_watch_video_reward", -250.0F, ScreenParts::kBodySize,
         std::to_string(kCarrotsPerVideo), kShopLine);
    auto& buy = screen.AddComponent<BuyCarrots>();
    buy.m_carrotsIcon = engine::AssetLibrary::GetSprite("carrot_gold");
    engine::Button& video = Button(panel, "Watch video", "button_watch_video", true, 0.0F, 60.0F);
    auto& reward = video.GetNode().AddComponent<ButtonRewardedAd>();
    BindClick(video, engine::Ref<ButtonRewardedAd>(&reward), &ButtonRewardedAd::Show);
    reward.OnSuccess.Add([shop = engine::Ref<BuyCarrots>(&buy)] {
        if (BuyCarrots* carrots = shop.Get()) {
            carrots->AddCarrots(kCarrotsPerVideo);
        }
    });
    buy.m_rewardButton = &video.GetNode();
    // In the button's place while no video is ready; the screen asks again meanwhile.
    buy.m_videoNotReady = &Line(panel, "Video not ready", "label_video_not_ready", -356.0F,
                                ScreenParts::kBodySize, {}, kShopLine)
                               .GetNode();
}
