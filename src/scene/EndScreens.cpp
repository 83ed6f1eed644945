/*
 * Builds the end-of-level screen and the gold-carrot shop, and connects their buttons to the game
 * controller or to rewarded videos. On the end screen, three banners share one panel with a common
 * row of restart and menu buttons, and EndScreen receives the list of banners. The time-out banner
 * is split further into two fragments that are handed to LoseTime. The wiring supplies the
 * controller reference, and BuildEnd writes the finished EndScreen back into it.
 */
#include "scene/EndScreens.h"

#include <array>
#include <string>

#include "engine/AssetLibrary.h"
#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "flow/GameController.h"
#include "scene/GameWiring.h"
#include "scene/ScreenParts.h"
#include "scene/UiBuilder.h"
#include "screens/ButtonUseCarrot.h"
#include "screens/ButtonUseCarrotDynamic.h"
#include "screens/BuyCarrots.h"
#include "screens/EndScreen.h"
#include "screens/LoseTime.h"
#include "services/ButtonRewardedAd.h"
#include "services/TranslatedTextDynamic.h"
#include "session/GameplaySession.h"

namespace {

using engine::Node;
using engine::Vector2;

constexpr Vector2 kPanelSize{900.0F, 720.0F};
// Sized for two buttons in a row: with centres at -200 and 200, a width of 360 leaves 40 between
// them and 70 to each side of the 900-wide panel.
constexpr Vector2 kButton{360.0F, 104.0F};
// The banner's own buttons stand in one row above the shared restart and menu row.
constexpr float kBannerRowY = 230.0F;
constexpr float kSharedRowY = 70.0F;

// A translated line; value, when given, takes the place of the text's "<string0>".
engine::Text& Line(Node& parent, const std::string& name, const std::string& key, float y, int size,
                   const std::string& value = {}) {
    engine::Text& text = UiBuilder::Caption(parent.GetScene(), parent, name, key, {0.5F, 1.0F},
                                            {0.0F, y}, {820.0F, 60.0F}, size);
    // Only a line with a value needs the dynamic component; without one the plain translation is
    // enough.
    if (value.empty()) {
        UiBuilder::Translate(text, key);
    } else {
        auto& translated = text.GetNode().AddComponent<Localization::TranslatedTextDynamic>();
        translated.key = key;
        // The two lists are matched entry by entry, so they must keep the same length and order.
        translated.toReplace = {"<string0>"};
        translated.valuesToReplaceWith = {value};
    }
    return text;
}

// Each banner fills the whole panel, so two active at once would draw over each other.
Node& Banner(Node& panel, const char* name, const char* titleKey, const char* picture) {
    engine::Scene& scene = panel.GetScene();
    Node& banner = UiBuilder::FillRect(scene, panel, name);
    engine::Text& title = ScreenParts::PanelTitle(banner, titleKey, titleKey);
    title.GetRectTransform().SetSizeDelta({820.0F, 80.0F});
    UiBuilder::Picture(scene, banner, "Picture", picture, {0.5F, 1.0F}, {0.0F, -130.0F},
                       {180.0F, 180.0F})
        .raycastTarget = false;
    return banner;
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
engine::Button& VideoContinue(Node& parent, GameWiring& wiring, float x, float y) {
    engine::Button& button = Button(parent, "Watch video", "button_watch_video", true, x, y);
    auto& video = button.GetNode().AddComponent<ButtonRewardedAd>();
    BindClick(button, engine::Ref<ButtonRewardedAd>(&video), &ButtonRewardedAd::Show);
    // The handler runs when the video has succeeded, maybe long after this call, so it looks the
    // controller up again. The carrot is added before the level continues, and both steps sit
    // behind the check, so a vanished controller leaves the stat unchanged.
    video.OnSuccess.Add([game = wiring.game] {
        if (GameController* controller = game.Get()) {
            GameplaySession::ModifyStat(StatsType::CarrotGold, 1);
            controller->ContinueAfterTime(1);
        }
    });
    return button;
}

void BuildTimeOut(Node& banner, GameWiring& wiring, EndScreen& end) {
    auto& lose = banner.AddComponent<LoseTime>();
    engine::Scene& scene = banner.GetScene();
    // Content for a player without gold carrots. Its button takes the right half of the row, the
    // same place as the single-carrot button in the other fragment.
    Node& none = UiBuilder::FillRect(scene, banner, "No carrots");
    Line(none, "Message", "label_no_gold_carrots", -330.0F, ScreenParts::kBodySize);
    BindClick(
        Button(none, "Get gold carrots", "label_get_gold_carrots", false, 200.0F, kBannerRowY),
        wiring.game, &GameController::ToBuyCarrots);
    // Belongs to the banner itself and not to a fragment, so the video is on offer with or without
    // carrots.
    engine::Button& video = VideoContinue(banner, wiring, -200.0F, kBannerRowY);
    end.m_rewardedButtons.emplace_back(&video.GetNode());

    Node& some = UiBuilder::FillRect(scene, banner, "Has carrots");
    Line(some, "Message", "label_use_gold_carrots", -330.0F, ScreenParts::kBodySize);
    engine::Button& one = Button(some, "Use 1", "button_continue", false, 200.0F, kBannerRowY);
    auto& useOne = one.GetNode().AddComponent<ButtonUseCarrot>();
    // This amount and the count passed to ContinueAfterTime below are separate literals; change
    // them together.
    useOne.amount = 1;
    one.onClick.Add([game = wiring.game] {
        if (GameController* controller = game.Get()) {
            controller->ContinueAfterTime(1);
        }
    });
    // Stands above the single-carrot button: 230 + 120 = 350, which leaves 16 between two buttons
    // 104 high.
    engine::Button& most =
        Button(some, "Use more", "button_continue", true, 200.0F, kBannerRowY + 120.0F);
    auto& useMost = most.GetNode().AddComponent<ButtonUseCarrotDynamic>();
    // This component gets the controller itself because its own Apply handles the press, where the
    // single-carrot button uses a handler written here.
    useMost.gameController = wiring.game;
    BindClick(most, engine::Ref<ButtonUseCarrotDynamic>(&useMost), &ButtonUseCarrotDynamic::Apply);
    // Neither fragment is hidden here; LoseTime receives both, the one without carrots first.
    lose.m_fragments = {&none, &some};
    lose.m_useButtons = {&useOne};
    lose.m_useButtonsDynamic = {&useMost};
}

}  // namespace

void EndScreens::BuildEnd(Node& screen, GameWiring& wiring) {
    ScreenParts::Backdrop(screen, engine::Color::FromHex(0x1B3A0F).WithAlpha(0.55F));
    Node& panel = ScreenParts::Panel(screen, kPanelSize);
    // Added before the banners because BuildTimeOut registers its video button in it.
    auto& end = screen.AddComponent<EndScreen>();

    Node& won = Banner(panel, "Won", "label_level_won", "treasure");
    BindClick(Button(won, "Next level", "button_next_level", true, 0.0F, kBannerRowY), wiring.game,
              &GameController::ToLastLevelPlayed);
    Node& wolf = Banner(panel, "Wolf", "label_caught_by_wolf", "wolf_hard");
    BindClick(Button(wolf, "Continue", "button_continue", true, 0.0F, kBannerRowY), wiring.game,
              &GameController::ContinueAfteWolf);
    Node& time = Banner(panel, "Time", "label_time_up", "icon_clock");
    BuildTimeOut(time, wiring, end);
    // The list holds bare nodes with no reason attached, so keep the order win, wolf, time.
    end.m_banners = {&won, &wolf, &time};

    // Children of the panel and not of a banner, so restart and menu stay whichever banner is
    // showing.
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
    Node& panel = ScreenParts::Panel(screen, {760.0F, 520.0F});
    engine::Scene& scene = screen.GetScene();
    UiBuilder::Picture(scene, panel, "Gold carrot", "carrot_gold", {0.5F, 1.0F}, {0.0F, -40.0F},
                       {200.0F, 200.0F})
        .raycastTarget = false;
    // The text and the reward handler below read the same constant, so the number promised is the
    // number granted: "<string0>" becomes "3".
    Line(panel, "Reward", "label_watch_video_reward", -260.0F, ScreenParts::kBodySize,
         std::to_string(kCarrotsPerVideo));
    // Sits on the screen node and is created ahead of the video button, whose reward handler needs
    // a reference to it.
    auto& buy = screen.AddComponent<BuyCarrots>();
    buy.m_carrotsIcon = engine::AssetLibrary::GetSprite("carrot_gold");
    engine::Button& video = Button(panel, "Watch video", "button_watch_video", true, 0.0F, 60.0F);
    auto& reward = video.GetNode().AddComponent<ButtonRewardedAd>();
    BindClick(video, engine::Ref<ButtonRewardedAd>(&reward), &ButtonRewardedAd::Show);
    // The grant goes through BuyCarrots and is dropped if that component no longer exists when the
    // video ends.
    reward.OnSuccess.Add([shop = engine::Ref<BuyCarrots>(&buy)] {
        if (BuyCarrots* carrots = shop.Get()) {
            carrots->AddCarrots(kCarrotsPerVideo);
        }
    });
    buy.m_rewardButton = &video.GetNode();
}
