/*
 * Runs the shipped game at several screen sizes and checks that the display's pieces and texts
 * stay where they belong. The fixture sets the screen size, Start builds the level and finds the
 * gameplay screen, and the tests then inspect that node tree. One test checks the layout during
 * the countdown and in play, the other measures the texts in three languages with real fonts. Both
 * rely on Start having filled the screen pointer first.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/TextFit.h"
#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/SystemLanguage.h"
#include "engine/Text.h"
#include "screens/CollectableToUI.h"
#include "screens/FloatingText.h"
#include "services/LanguageManager.h"
#include "support/HudPieces.h"
#include "support/LayoutRects.h"
#include "support/SceneTexts.h"
#include "support/ScreenShapes.h"
#include "support/ShippedGame.h"

namespace {

using desktop_test::kFonts;
using desktop_test::Misfit;
using desktop_test::TextMeasure;
using Localization::LanguageManager;
using testing_support::PathOf;

// The shipped game on level 0 5 (wolves, meat and a tutorial line) on a screen of each shape.
class HudShapeTest : public testing_support::ShippedGame,
                     public testing::WithParamInterface<testing_support::ScreenShape> {
  protected:
    // The base sets up first, and the size is applied before Start builds the game, so the level
    // is laid out for the tested shape from its first frame.
    void SetUp() override {
        ShippedGame::SetUp();
        engine.GetApplication().SetScreenSize(GetParam().width, GetParam().height);
    }

    // Started and run for frames.
    void Start(int frames) {
        BuildGame(engine::Vector2Int(0, 5), frames);
        screen = engine.GetScene().Find("Game/Screens/Gameplay");
        ASSERT_NE(screen, nullptr);
    }

    engine::Rect Screen() const {
        return {0.0F, 0.0F, static_cast<float>(GetParam().width),
                static_cast<float>(GetParam().height)};
    }
    engine::Rect Free() const {
        return testing_support::BoardRectOn(GetParam().width, GetParam().height);
    }

    // The pieces are gathered anew on each call, since the set on show changes between phases. The
    // count guards against an empty or nearly empty list passing without a check, and each fault
    // becomes a failure of its own, so one run reports them all.
    void ExpectLaidOut(const char* when) {
        const std::vector<testing_support::HudPiece> pieces = testing_support::HudPieces(*screen);
        EXPECT_GT(pieces.size(), 10U) << when;
        for (const std::string& fault :
             testing_support::HudFaults(pieces, Screen(), Free(), {"Countdown"})) {
            ADD_FAILURE() << when << ": " << fault;
        }
    }

    // Null until Start has run. The scene owns the node; this only points at it.
    engine::Node* screen = nullptr;
};

// The countdown over the board, then play with every passing piece shown at once: a boost's
// bar and seconds landing on the clock; and the flying icons aim inside the screen.
TEST_P(HudShapeTest, EveryPieceIsOnTheScreenClearOfTheBoardAndOfEveryOther) {
    // Thirty frames in, the countdown number is still up; the frames run further down take the
    // game past it.
    Start(30);
    ASSERT_TRUE(screen->FindChild("Countdown/Number")->ActiveSelf());
    ExpectLaidOut("counting down");

    Frames(kPastCountdown);
    ASSERT_FALSE(screen->FindChild("Countdown/Number")->ActiveSelf());
    ASSERT_TRUE(screen->FindChild("Tutorial/Text")->ActiveSelf());
    // Neither piece can be counted on to be up at this moment, so both are brought up by hand for
    // the check.
    FloatingText::ShowSecondsGained(5);
    screen->FindChild("Boots")->SetActive(true);
    ExpectLaidOut("playing");

    const auto* flights = engine.GetScene().FindObjectOfType<CollectableToUI>();
    ASSERT_NE(flights, nullptr);
    for (const auto& record : flights->m_collectables) {
        ASSERT_NE(record.target.Get(), nullptr);
        const engine::Rect target = record.target->WorldRect();
        EXPECT_TRUE(testing_support::Inside(target, Screen()))
            << PathOf(record.target->GetNode()) << " " << target;
    }
}

// The display's lines in the languages with the longest and the widest words, every level's
// tutorial line among them, in the fonts the front end draws them in.
TEST_P(HudShapeTest, TheDisplaysTextsFitTheirBoxesInEnglishGermanAndRussian) {
    if (!std::filesystem::exists(kFonts / "DejaVuSans.ttf")) {
        GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    TextMeasure measure;
    ASSERT_TRUE(measure.Ready()) << TTF_GetError();
    Start(kPastCountdown);
    // Keeps the texts that have a box and whose path begins with the gameplay screen's path,
    // leaving the other screens out.
    std::vector<testing_support::SceneText> texts;
    for (const auto& text : testing_support::SceneTexts(engine.GetScene())) {
        if (text.box != nullptr && PathOf(text.box->GetNode()).starts_with(PathOf(*screen))) {
            texts.push_back(text);
        }
    }
    // The rising seconds are added by hand, with 10 filled in for the placeholder, so a two-digit
    // number is measured.
    const engine::Text* seconds =
        screen->FindChild("Clock/Seconds gained/Text")->GetComponent<engine::Text>();
    texts.push_back(
        {"label_seconds_gained", seconds, seconds->font, {}, {{"<string0>", "10"}}, {}});
    ASSERT_GT(texts.size(), 8U) << "every tutorial line, and the rising seconds";

    LanguageManager* manager = LanguageManager::Instance();
    ASSERT_NE(manager, nullptr);
    for (const engine::SystemLanguage language :
         {engine::SystemLanguage::English, engine::SystemLanguage::German,
          engine::SystemLanguage::Russian}) {
        // The language must be set before the inner loop, as the font size and the shown words are
        // read afresh for each one.
        manager->SetLanguage(language);
        for (const auto& text : texts) {
            // Rounds to whole pixels, as a font is opened at an integer size: 17.6 becomes 18, and
            // 0.3 would round to 0 but is raised to 1.
            const int pixelSize =
                std::max(1, static_cast<int>(std::lround(text.box->PixelFontSize())));
            TTF_Font* font = measure.Font(text.font, pixelSize);
            ASSERT_NE(font, nullptr) << text.font << ": " << TTF_GetError();
            const std::string shown = text.Shown();
            const engine::Rect rect = text.box->GetRectTransform().WorldRect();
            EXPECT_TRUE(testing_support::Inside(rect, Screen())) << text.key << " " << rect;
            const std::string fault = Misfit(font, shown, *text.box, rect);
            EXPECT_TRUE(fault.empty())
                << manager->LanguageTags().at(language) << " " << text.key << " (\"" << shown
                << "\", " << pixelSize << " px): " << fault;
        }
    }
}

// Every test above runs once for each screen shape, and the shape's name becomes part of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Shapes, HudShapeTest, testing::ValuesIn(testing_support::kScreenShapes),
                         testing_support::ShapeName);

}  // namespace
