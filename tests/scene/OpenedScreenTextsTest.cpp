#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Text.h"
#include "flow/MenuController.h"
#include "services/GDPR/Localization/GDPRTranslatedText.h"
#include "services/TranslatedText.h"
#include "support/SceneTexts.h"
#include "support/ShippedGame.h"

namespace {

using MenuID = MenuController::MenuID;

class OpenedScreenTextsTest : public testing_support::ShippedGame,
                              public ::testing::WithParamInterface<MenuID> {};

// A press opens a screen in the middle of a frame, and that frame is drawn before the new
// screen's components start: every translated text on it must already read its translation,
// not the key or the scene's placeholder.
TEST_P(OpenedScreenTextsTest, ShowsItsTranslationsInTheFrameItOpens) {
    BuildGame();
    auto* menus = engine.GetScene().FindObjectOfType<MenuController>();
    ASSERT_NE(menus, nullptr);
    menus->SetMenu(GetParam(), true);
    const std::vector<testing_support::SceneText> texts =
        testing_support::SceneTexts(engine.GetScene());
    int checked = 0;
    for (const auto* translated :
         engine.GetScene().FindObjectsOfType<Localization::TranslatedText>()) {
        const auto* box = translated->GetNode().GetComponent<engine::Text>();
        if (box == nullptr || !translated->GetNode().ActiveInHierarchy() ||
            dynamic_cast<const GDPR::Localization::GDPRTranslatedText*>(translated) != nullptr) {
            continue;
        }
        for (const auto& text : texts) {
            if (text.box == box && text.key == translated->key) {
                EXPECT_EQ(box->text, text.Shown()) << "on node " << translated->GetNode().Name();
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(MenuScreens, OpenedScreenTextsTest,
                         ::testing::Values(MenuID::DifficultySelect, MenuID::LevelSelect,
                                           MenuID::Settings, MenuID::BuyCarrots, MenuID::Pause,
                                           MenuID::End));

}  // namespace
