/*
 * Plays the shipped game to a time-out again and again and checks the end panel that comes up. The
 * one test loops over video state, screen size, language and carrots held, from the outermost loop
 * in. For each mix, TimeOut forces the ending and gathers the panel's parts into a Shown;
 * ExpectChoices then checks which buttons and line are there, and ExpectLaidOut checks their
 * places and whether the texts fit. A Shown holds bare pointers into the scene, so it is used up
 * before the next time-out is played.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/MeadowdashUtils.h"
#include "desktop/TextFit.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/SceneInstance.h"
#include "engine/SimulatedAds.h"
#include "engine/Text.h"
#include "flow/GameController.h"
#include "services/GameStats.h"
#include "services/LanguageManager.h"
#include "support/LayoutRects.h"
#include "support/ShippedGame.h"

namespace {

using desktop_test::kFonts;
using desktop_test::Misfit;
using desktop_test::TextMeasure;
using Localization::LanguageManager;
using testing_support::Inside;
using testing_support::Overlap;
using testing_support::PathOf;

// What one time-out shows: the shipped game's end screen after the clock ran out, with so many
// gold carrots held and a video ready or not.
struct Shown {
    std::vector<const engine::Button*> buttons;
    std::vector<const engine::Text*> texts;
    // The panel's pictures and lines outside its buttons.
    std::vector<const engine::Graphic*> pieces;
    const engine::Node* panel = nullptr;

    // The first match wins. Null means that the panel does not offer that choice, which
    // ExpectChoices tests for as much as for its presence.
    const engine::Button* Named(const std::string& name) const {
        for (const engine::Button* button : buttons) {
            if (button->GetNode().Name() == name) {
                return button;
            }
        }
        return nullptr;
    }
};

// Every mix of gold carrots held and video ready, in every language, on a wide and a portrait
// screen: no buttons overlap, every one stays on the panel, every text fits its box (in the
// fonts the front end draws it in), no button covers a picture or a line, the line says how many
// carrots are held, and no placeholder is left over.
class TimeOutPanelLayoutTest : public testing_support::ShippedGame {
  protected:
    void SetUp() override {
        ShippedGame::SetUp();
        BuildGame(engine::Vector2Int(0, 0), 0);
        ads = engine::SceneInstance<engine::SimulatedAds>::Find();
        game = engine.GetScene().FindObjectOfType<GameController>();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the test and
        // TimeOut use both pointers unchecked.
        ASSERT_TRUE(ads != nullptr && game != nullptr);
    }

    // Stores the count before the level starts, then calls the time-out ending directly, so no
    // level clock has to run down for each mix. The panel is read only after two more frames.
    Shown TimeOut(int goldCarrots) {
        GameStats::SetCarrotsGold(goldCarrots);
        game->StartLevel(0, 0);
        game->GameOverTime();
        Frames(2);
        Shown shown;
        shown.panel = engine.GetScene().Find("Game/Screens/End/Panel");
        if (shown.panel == nullptr) {
            // The ASSERT macros return nothing and so cannot be used in a function that returns a
            // Shown; the failure is recorded and the function left by hand.
            ADD_FAILURE() << "no end panel";
            return shown;
        }
        for (const auto* button : shown.panel->GetComponentsInChildren<engine::Button>()) {
            shown.buttons.push_back(button);
        }
        for (const auto* text : shown.panel->GetComponentsInChildren<engine::Text>()) {
            shown.texts.push_back(text);
        }
        for (const auto* graphic : shown.panel->GetComponentsInChildren<engine::Graphic>()) {
            // The panel lies behind all its buttons, and a button's own pictures lie on the
            // button: either would count as covered in ExpectLaidOut, so both are left out.
            if (&graphic->GetNode() != shown.panel &&
                graphic->GetNode().GetComponentInParent<engine::Button>() == nullptr) {
                shown.pieces.push_back(graphic);
            }
        }
        return shown;
    }

    engine::SimulatedAds* ads = nullptr;
    GameController* game = nullptr;
};

void ExpectLaidOut(const Shown& shown, TextMeasure& measure) {
    const engine::Rect panel = shown.panel->GetComponent<engine::RectTransform>()->WorldRect();
    for (std::size_t i = 0; i < shown.buttons.size(); ++i) {
        const engine::Rect rect =
            shown.buttons[i]->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_TRUE(Inside(rect, panel))
            << PathOf(shown.buttons[i]->GetNode()) << " leaves the panel";
        for (const engine::Graphic* piece : shown.pieces) {
            EXPECT_FALSE(Overlap(rect, piece->GetRectTransform().WorldRect()))
                << PathOf(shown.buttons[i]->GetNode()) << " covers " << PathOf(piece->GetNode());
        }
        // Starting past i compares each pair once and no button with itself: three buttons give
        // 0-1, 0-2 and 1-2.
        for (std::size_t j = i + 1; j < shown.buttons.size(); ++j) {
            EXPECT_FALSE(
                Overlap(rect, shown.buttons[j]->GetComponent<engine::RectTransform>()->WorldRect()))
                << PathOf(shown.buttons[i]->GetNode()) << " overlaps "
                << PathOf(shown.buttons[j]->GetNode());
        }
    }
    for (const engine::Text* text : shown.texts) {
        // A text filled in properly has lost its "<string0>"; the number is left off here so that
        // any numbered placeholder is caught.
        EXPECT_EQ(text->text.find("<string"), std::string::npos) << text->text;
        const engine::Rect rect = text->GetRectTransform().WorldRect();
        // Fonts open at whole pixel sizes: 23.6 is measured at 24, and 0.4, which would round to
        // 0, at 1.
        const int size = std::max(1, static_cast<int>(std::lround(text->PixelFontSize())));
        TTF_Font* font = measure.Font(text->font, size);
        // Misfit needs a font. The assert leaves only this function, so the panel's remaining
        // texts go unmeasured while the test's loops carry on.
        ASSERT_NE(font, nullptr) << text->font << ": " << TTF_GetError();
        const std::string fault = Misfit(font, text->text, *text, rect);
        EXPECT_TRUE(fault.empty())
            << PathOf(text->GetNode()) << " \"" << text->text << "\": " << fault;
    }
}

// What the row offers for each case, and the line above it.
void ExpectChoices(const Shown& shown, int held, bool videoReady) {
    EXPECT_EQ(shown.Named("Use 1") != nullptr, held >= 1);
    const engine::Button* most = shown.Named("Use more");
    // A mismatch ends the function here; past this line a null button means fewer than two
    // carrots, with no number to read.
    ASSERT_EQ(most != nullptr, held >= 2);
    if (most != nullptr) {
        const auto* number = most->GetNode().GetComponentInChildren<engine::Text>();
        // The larger offer stops at three: 2 held reads "2", while 3 and 7 both read "3".
        EXPECT_EQ(number->text, std::to_string(std::min(3, held)));
    }
    EXPECT_EQ(shown.Named("Watch video") != nullptr, videoReady);
    EXPECT_EQ(shown.Named("Get gold carrots") != nullptr, held == 0);
    // The line gives the whole count, not the capped one: with 7 held it says 7 while the button
    // says 3.
    const std::string line =
        held > 0 ? MeadowdashUtils::ReplaceAll(LanguageManager::Get("label_use_gold_carrots"),
                                               "<string0>", std::to_string(held))
                 : LanguageManager::Get("label_no_gold_carrots");
    // The line is found by its words, not by its node, and counted, so that a missing line and a
    // doubled one both fail.
    const auto lines =
        std::count_if(shown.texts.begin(), shown.texts.end(),
                      [&line](const engine::Text* text) { return text->text == line; });
    EXPECT_EQ(lines, 1) << "the line \"" << line << "\"";
}

TEST_F(TimeOutPanelLayoutTest, EveryMixOfCarrotsAndVideoIsLaidOutInEveryLanguage) {
    // Only this one font is looked for before skipping; another that cannot be opened fails in
    // ExpectLaidOut.
    if (!std::filesystem::exists(kFonts / "DejaVuSans.ttf")) {
        GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    TextMeasure measure;
    ASSERT_TRUE(measure.Ready()) << TTF_GetError();
    LanguageManager* languages = LanguageManager::Instance();
    ASSERT_NE(languages, nullptr);
    for (const bool videoReady : {true, false}) {
        // No video: every load fails from here on, and the one loaded is spent.
        ads->FailNextLoads(videoReady ? 0 : 1'000'000);
        // The wait runs a tenth of a second past the load delay, so that a load under way has
        // ended before the state is relied on.
        Seconds(ads->loadDelaySeconds + 0.1F);
        if (!videoReady && ads->RewardedVideo().IsLoaded()) {
            // Showing the loaded video and skipping it uses it up; the wait after it gives any new
            // load the time to fail.
            ads->RewardedVideo().Show();
            ads->SkipButton()->Click();
            Seconds(ads->loadDelaySeconds + 0.1F);
        }
        for (const auto& [width, height] : {std::pair{1600, 900}, std::pair{720, 1280}}) {
            engine.GetApplication().SetScreenSize(width, height);
            for (const auto& [language, tag] : languages->LanguageTags()) {
                languages->SetLanguage(language);
                // 0 and 1 are the cases without the larger offer, 2 and 3 lead up to its cap, and
                // 7 goes past it, where button and line show different numbers.
                for (const int held : {0, 1, 2, 3, 7}) {
                    std::ostringstream where;
                    where << "values" << tag << ", " << width << "x" << height << ", " << held
                          << " gold carrots, video " << (videoReady ? "ready" : "not ready");
                    // Adds the mix to every failure reported until the end of this pass, as the
                    // helpers' own messages do not name it.
                    SCOPED_TRACE(where.str());
                    const Shown shown = TimeOut(held);
                    ExpectChoices(shown, held, videoReady);
                    ExpectLaidOut(shown, measure);
                }
            }
        }
    }
}

}  // namespace
