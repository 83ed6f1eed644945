#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/KeyBindings.h"
#include "engine/Log.h"
#include "flow/SettingsController.h"
#include "services/LanguageManager.h"
#include "support/SceneTexts.h"
#include "support/ShippedGame.h"
#include "support/ShippedLanguages.h"

namespace {

using Localization::LanguageManager;

class SceneTextKeysTest : public testing_support::ShippedGame {};

// The shipped languages a player can be offered: all but the debugging file.
std::set<std::string> OfferableLanguageTags() {
    const std::vector<std::string> shipped = testing_support::ShippedLanguageTags();
    std::set<std::string> tags(shipped.begin(), shipped.end());
    tags.erase("_dbg");
    return tags;
}

// A language file that the scene does not offer is dead weight; one it offers but lacks
// fails at start-up on such a device.
TEST_F(SceneTextKeysTest, TheSceneOffersExactlyTheShippedLanguages) {
    BuildGame();
    const LanguageManager* manager = LanguageManager::Instance();
    ASSERT_NE(manager, nullptr);
    std::set<std::string> offered;
    for (const auto& [language, tag] : manager->LanguageTags()) {
        offered.insert(tag);
    }
    EXPECT_EQ(offered, OfferableLanguageTags());
    EXPECT_THAT(offered, ::testing::IsSupersetOf({"_nl", "_tr", "_ro", "_no"}));
}

// Read from the built scene, so a key that a screen, a level or a popup names is checked
// however it got there.
TEST_F(SceneTextKeysTest, EveryLanguageHasEveryKeyTheSceneNames) {
    BuildGame();
    LanguageManager* manager = LanguageManager::Instance();
    ASSERT_NE(manager, nullptr);
    const std::vector<testing_support::SceneText> texts =
        testing_support::SceneTexts(engine.GetScene());
    std::set<std::string> keys;
    for (const auto& text : texts) {
        keys.insert(text.key);
        for (const auto& [placeholder, key] : text.translatedReplacements) {
            keys.insert(key);
        }
    }
    // Some of every kind: widgets, pack names, tutorial lines in both forms, popups.
    EXPECT_THAT(keys, ::testing::IsSupersetOf({"label_play", "pack_name_hard", "tutorial_move",
                                               "tutorial_move_keys", "message_video_failed",
                                               "pack_finished"}));
    for (const auto& [language, tag] : manager->LanguageTags()) {
        manager->SetLanguage(language);
        for (const std::string& key : keys) {
            EXPECT_TRUE(manager->Fields().contains(key)) << "values" << tag << " lacks " << key;
        }
    }
}

// Keyboard players read how to drop meat: the drop key as the settings screen names it at
// first, and the gamepad's button.
TEST_F(SceneTextKeysTest, TheKeyboardMeatTipNamesTheDropKeyAndTheGamepadButtonInEveryLanguage) {
    BuildGame();
    LanguageManager* manager = LanguageManager::Instance();
    ASSERT_NE(manager, nullptr);
    const std::string key = SettingsController::KeyLabel(
        engine::KeyBindings::DefaultKey(engine::KeyBindings::Action::DropMeat));
    const auto standsAlone = [](const std::string& name) {
        return std::regex("(^|[^A-Za-z])" + name + "([^A-Za-z]|$)");
    };
    for (const auto& [language, tag] : manager->LanguageTags()) {
        manager->SetLanguage(language);
        const std::string tip = LanguageManager::Get("tutorial_meat_keys");
        EXPECT_TRUE(std::regex_search(tip, standsAlone(key))) << "values" << tag << ": " << tip;
        EXPECT_TRUE(std::regex_search(tip, standsAlone("X"))) << "values" << tag << ": " << tip;
    }
}

// The game services' titles and the local stand-in's words are read outside the scene's
// widgets.
TEST_F(SceneTextKeysTest, EveryLanguageNamesTheLeaderboardAndThePackAchievements) {
    BuildGame();
    LanguageManager* manager = LanguageManager::Instance();
    ASSERT_NE(manager, nullptr);
    for (const auto& [language, tag] : manager->LanguageTags()) {
        manager->SetLanguage(language);
        for (const char* key : {"leaderboard_treasures", "label_leaderboard", "label_achievements",
                                "label_unlocked", "label_achievement_unlocked"}) {
            EXPECT_TRUE(manager->Fields().contains(key)) << "values" << tag << " lacks " << key;
        }
        EXPECT_THAT(LanguageManager::Get("achievement_pack"), ::testing::HasSubstr("<string0>"))
            << "values" << tag;
    }
}

}  // namespace
