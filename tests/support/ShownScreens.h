/*
 * Pairs each screen's name with a callable that drives an already built ShippedGame to it, so that
 * one test body can run over the whole table. The caller reads answered before building the scene
 * and runs open afterwards. ShippedGame::BuildGame stores the answered state on each call, so an
 * entry with answered false needs a start that does not go through it. The helpers above the table
 * reach GameController through the scene, and so work only once the scene exists.
 */
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/AssetLibrary.h"
#include "engine/Button.h"
#include "engine/KeyBindings.h"
#include "engine/Node.h"
#include "engine/SceneInstance.h"
#include "engine/SimulatedAds.h"
#include "flow/GameController.h"
#include "flow/SettingsController.h"
#include "services/GDPR/GDPRConsentPanel.h"
#include "services/PopupFactory.h"
#include "services/SocialSystem.h"
#include "support/ShippedGame.h"

namespace testing_support {

// One screen or panel of the shipped game, and how a test brings it up on a built game.
struct ShownScreen {
    const char* name;
    // Whether the player has answered the privacy question before this start.
    bool answered;
    // The callables tick no frames themselves except through PlayFirstLevel and WatchVideo, so a
    // test that needs the new screen updated runs its own frames afterwards.
    std::function<void(ShippedGame&)> open;
};

// The lookup is dereferenced unchecked: the scene must already hold a GameController.
inline GameController& GameOf(ShippedGame& t) {
    return *t.engine.GetScene().FindObjectOfType<GameController>();
}

// Plays 200 frames of 1/60 s, about 3.3 s, so the countdown is over before the caller pauses or
// ends the level.
inline void PlayFirstLevel(ShippedGame& t) {
    GameOf(t).StartLevel(0, 0);
    t.Frames(ShippedGame::kPastCountdown);
}

// The rewarded video's stand-in, started from the gold-carrot screen as a player starts it.
inline void WatchVideo(ShippedGame& t) {
    auto* ads = engine::SceneInstance<engine::SimulatedAds>::Find();
    GameOf(t).ToBuyCarrots();
    // Waits 0.2 s past the load delay before showing the video; a delay of 1 s would give 1.2 s,
    // or 72 frames.
    t.Seconds(ads->loadDelaySeconds + 0.2F);
    ads->RewardedVideo().Show();
}

// Every screen and panel a player can meet, but the level's own display.
inline const std::vector<ShownScreen>& ShownScreens() {
    // Built on the first call and then shared, so references to the entries stay valid between
    // tests.
    static const std::vector<ShownScreen> screens = {
        {"main menu", true, [](ShippedGame&) {}},
        {"packs", true, [](ShippedGame& t) { GameOf(t).ToDifficultySelect(); }},
        {"map", true,
         [](ShippedGame& t) {
             GameOf(t).ToDifficultySelect();
             GameOf(t).ToLevelSelect();
         }},
        {"pause", true,
         [](ShippedGame& t) {
             PlayFirstLevel(t);
             GameOf(t).Pause();
         }},
        {"end won", true,
         [](ShippedGame& t) {
             PlayFirstLevel(t);
             GameOf(t).GameOverWon();
         }},
        {"end caught", true,
         [](ShippedGame& t) {
             PlayFirstLevel(t);
             GameOf(t).GameOverWolf();
         }},
        {"end time", true,
         [](ShippedGame& t) {
             PlayFirstLevel(t);
             GameOf(t).GameOverTime();
         }},
        {"gold carrots", true, [](ShippedGame& t) { GameOf(t).ToBuyCarrots(); }},
        {"settings", true, [](ShippedGame& t) { GameOf(t).ToSettings(); }},
        {"settings waiting for a key", true,
         [](ShippedGame& t) {
             // No key is sent after Rebind, which leaves the row waiting.
             GameOf(t).ToSettings();
             t.engine.GetScene().FindObjectOfType<SettingsController>()->Rebind(
                 engine::KeyBindings::Action::DropMeat);
         }},
        {"consent at first start", false, [](ShippedGame&) {}},
        {"consent from settings", true,
         [](ShippedGame& t) {
             GameOf(t).ToSettings();
             GDPR::GDPRConsentPanel::Instance()->OpenPopUp();
         }},
        {"popup", true,
         [](ShippedGame& t) {
             GameOf(t).ToSettings();
             t.engine.GetScene().FindObjectOfType<SettingsController>()->AskResetProgress();
         }},
        {"popup with icon", true,
         [](ShippedGame& t) {
             GameOf(t).ToBuyCarrots();
             auto info = std::make_shared<PopupFactory::PopupInfo>(
                 PopupFactory::PopupType::MessagePositiveIcon, "+3", std::string(), nullptr);
             info->icon = engine::AssetLibrary::GetSprite("carrot_gold");
             PopupFactory::instance()->CreatePopup(info);
         }},
        {"rate panel", true,
         [](ShippedGame& t) {
             GameOf(t).ToSettings();
             QuillmoorSocial::SocialSystem::Instance()->OpenRatePanel();
         }},
        {"advert", true, [](ShippedGame& t) { WatchVideo(t); }},
        {"leaderboard", true, [](ShippedGame& t) { GameOf(t).ShowLeaderboard(); }},
        {"achievements", true, [](ShippedGame& t) { GameOf(t).ShowAchievements(); }},
    };
    return screens;
}

// Failures name the screen rather than its bytes.
inline void PrintTo(const ShownScreen& screen, std::ostream* out) {
    *out << screen.name;
}

// A screen's name as a test case's: spaces made underscores.
inline std::string CaseNameOf(const ShownScreen& screen) {
    std::string name = screen.name;
    for (char& c : name) {
        // Makes "end won" into "end_won". GoogleTest takes only letters, digits and underscores in
        // such names and wants them unique, so names in the table must stay distinct and free of
        // other punctuation.
        c = c == ' ' ? '_' : c;
    }
    return name;
}

}  // namespace testing_support
