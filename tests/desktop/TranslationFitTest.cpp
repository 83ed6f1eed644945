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
#include "services/LanguageManager.h"
#include "support/SceneTexts.h"
#include "support/ShippedGame.h"

namespace {

using Localization::LanguageManager;

using desktop_test::kFonts;
using desktop_test::Misfit;
using desktop_test::TextMeasure;

class TranslationFitTest : public testing_support::ShippedGame {};

// Every translated text of the scene, in every language it offers, measured with the fonts
// and sizes that the front end draws it in.
TEST_F(TranslationFitTest, EveryTextFitsItsBoxInEveryLanguage) {
    if (!std::filesystem::exists(kFonts / "DejaVuSans.ttf")) {
        GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    TextMeasure measure;
    ASSERT_TRUE(measure.Ready()) << TTF_GetError();
    BuildGame();
    LanguageManager* manager = LanguageManager::Instance();
    ASSERT_NE(manager, nullptr);
    const std::vector<testing_support::SceneText> texts =
        testing_support::SceneTexts(engine.GetScene());
    int measured = 0;
    for (const auto& [language, tag] : manager->LanguageTags()) {
        manager->SetLanguage(language);
        for (const auto& text : texts) {
            if (text.box == nullptr || !manager->Fields().contains(text.key)) {
                continue;  // No box of its own, or a missing key, which has a test of its own.
            }
            const engine::Rect rect = text.box->GetRectTransform().WorldRect();
            const int pixelSize =
                std::max(1, static_cast<int>(std::lround(text.box->PixelFontSize())));
            TTF_Font* font = measure.Font(text.font, pixelSize);
            ASSERT_NE(font, nullptr) << text.font << ": " << TTF_GetError();
            const std::string shown = text.Shown();
            const std::string fault = Misfit(font, shown, *text.box, rect);
            EXPECT_TRUE(fault.empty())
                << "values" << tag << " " << text.key << " (\"" << shown << "\", " << text.font
                << " " << pixelSize << " px): " << fault;
            ++measured;
        }
    }
    EXPECT_GT(measured, 0);
}

}  // namespace
