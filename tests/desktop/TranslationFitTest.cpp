/*
 * Builds the shipped game and measures its texts with SDL_ttf, failing for those that do not fit
 * their boxes. The first test takes the keyed texts and switches language before each round; the
 * second takes button labels without a TranslatedText, for which one round is enough. Both work
 * out a box's rect and font size, get the font from a TextMeasure and leave the verdict to Misfit,
 * where an empty answer means a fit. Both also count what they measured, so that finding nothing
 * to measure fails.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/TextFit.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "services/GDPR/Localization/GDPRLocalization.h"
#include "services/LanguageManager.h"
#include "services/TranslatedText.h"
#include "support/SceneTexts.h"
#include "support/ShippedGame.h"

namespace {

using Localization::LanguageManager;

using desktop_test::kFonts;
using desktop_test::Misfit;
using desktop_test::TextMeasure;

class TranslationFitTest : public testing_support::ShippedGame {};

// Every translated text of the scene and of the consent panel, in every language the game
// offers, measured with the fonts and sizes that the front end draws it in.
TEST_F(TranslationFitTest, EveryTextFitsItsBoxInEveryLanguage) {
    if (!std::filesystem::exists(kFonts / "DejaVuSans.ttf")) {
        GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    TextMeasure measure;
    ASSERT_TRUE(measure.Ready()) << TTF_GetError();
    BuildGame();
    LanguageManager* manager = LanguageManager::Instance();
    ASSERT_NE(manager, nullptr);
    auto* consent = GDPR::Localization::GDPRLocalization::Instance();
    ASSERT_NE(consent, nullptr);
    // Gathered once for all languages: the boxes and keys stay the same, and the words are asked
    // for through Shown() after each switch.
    std::vector<testing_support::SceneText> texts = testing_support::SceneTexts(engine.GetScene());
    const std::vector<testing_support::SceneText> consentTexts =
        testing_support::ConsentTexts(engine.GetScene());
    // The scene's own texts could keep the final count above zero, so an empty consent list has to
    // be caught here.
    ASSERT_FALSE(consentTexts.empty());
    texts.insert(texts.end(), consentTexts.begin(), consentTexts.end());
    int measured = 0;
    for (const auto& [language, tag] : manager->LanguageTags()) {
        manager->SetLanguage(language);
        // The consent panel keeps its translations apart from the game's; with only one of the two
        // switched, the other's texts would be measured in the wrong language.
        consent->SetLanguage(language);
        for (const auto& text : texts) {
            const auto& fields = text.consent ? consent->Fields() : manager->Fields();
            if (text.box == nullptr || !fields.contains(text.key)) {
                continue;  // No box of its own, or a missing key, which has a test of its own.
            }
            const engine::Rect rect = text.box->GetRectTransform().WorldRect();
            const int pixelSize =
                std::max(1, static_cast<int>(std::lround(text.box->PixelFontSize())));
            TTF_Font* font = measure.Font(text.font, pixelSize);
            // In the test body itself this assert ends the whole test, so the languages still to
            // come go unmeasured.
            ASSERT_NE(font, nullptr) << text.font << ": " << TTF_GetError();
            const std::string shown = text.Shown();
            // The words passed are those from Shown(), not what the box holds at the moment, as no
            // frame runs after the switch.
            const std::string fault = Misfit(font, shown, *text.box, rect);
            EXPECT_TRUE(fault.empty())
                << (text.consent ? "GDPR/values" : "values") << tag << " " << text.key << " (\""
                << shown << "\", " << text.font << " " << pixelSize << " px): " << fault;
            ++measured;
        }
    }
    EXPECT_GT(measured, 0);
}

// Labels that no translation writes (the languages' own names, key names, − and +) are shown as
// they stand: measured once, in the scene's fonts.
TEST_F(TranslationFitTest, EveryButtonsFixedLabelFitsItsButton) {
    if (!std::filesystem::exists(kFonts / "DejaVuSans.ttf")) {
        GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    TextMeasure measure;
    ASSERT_TRUE(measure.Ready()) << TTF_GetError();
    BuildGame();
    int measured = 0;
    for (const engine::Text* label : engine.GetScene().FindObjectsOfType<engine::Text>(true)) {
        // Only a text directly under a button counts as its label. An empty one has to be passed
        // over, since SDL_ttf makes no surface for it and Misfit would report that as a fault.
        if (!desktop_test::IsButtonLabel(*label) || label->text.empty() ||
            label->GetNode().GetComponent<Localization::TranslatedText>() != nullptr) {
            continue;
        }
        const int pixelSize = std::max(1, static_cast<int>(std::lround(label->PixelFontSize())));
        TTF_Font* font = measure.Font(label->font, pixelSize);
        ASSERT_NE(font, nullptr) << label->font << ": " << TTF_GetError();
        // For a button's label Misfit also takes the rim off the button's own size: at scale 1
        // that is 14 px, so a button 100 px wide leaves at most 86.
        const std::string fault =
            Misfit(font, label->text, *label, label->GetRectTransform().WorldRect());
        EXPECT_TRUE(fault.empty()) << "\"" << label->text << "\": " << fault;
        ++measured;
    }
    EXPECT_GT(measured, 11) << "the language buttons at least";
}

}  // namespace
