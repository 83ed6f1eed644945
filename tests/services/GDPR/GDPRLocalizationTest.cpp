/*
 * Runs the consent panel's translation table beside the game's own and pins down where the two
 * part: files, registered instance, current language, error types and behaviour while debugging.
 * The fixture writes the files in its constructor, before a table exists, because a table loads
 * its file as soon as its node wakes. The static Get of each class answers from that class's own
 * instance, so a test has to create the table it asks. Labels and pictures of the panel follow the
 * panel's table.
 */
#include "services/GDPR/Localization/GDPRLocalization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "services/Exceptions/NoKeyFound.h"
#include "services/GDPR/Localization/Exceptions/LanguageFileMissing.h"
#include "services/GDPR/Localization/Exceptions/NoInstance.h"
#include "services/GDPR/Localization/Exceptions/NoKeyFound.h"
#include "services/GDPR/Localization/GDPRTranslatedImage.h"
#include "services/GDPR/Localization/GDPRTranslatedText.h"
#include "services/GDPR/Localization/LanguagePair.h"
#include "services/LanguageManager.h"
#include "services/LocalizationFixture.h"

namespace {

using engine::SystemLanguage;
using GDPR::Localization::GDPRLocalization;
using Localization::LanguageManager;
namespace GdprErrors = GDPR::Localization::Exceptions;

// The game's files and the panel's own, with the same keys and different texts.
class GDPRLocalizationTest : public services_test::LocalizationFixture {
  protected:
    GDPRLocalizationTest() {
        WriteLanguage("", "title=Game title");
        WriteLanguage("_de", "title=Spieltitel");
        // The key only_panel is absent from the game's files, so looking it up through the game's
        // table has to fail.
        WriteResource("GDPR/values.txt", "title=Your privacy\nonly_panel=Panel");
        WriteResource("GDPR/values_de.txt", "title=Deine Privatsphäre");
        // A table that loaded this file would answer "[title]", which gives the debugging test
        // something to tell apart.
        WriteResource("GDPR/values_dbg.txt", "title=[title]");
    }

    // When a table is already registered, the new one destroys its own node, and the returned
    // reference must not be used.
    GDPRLocalization& MakePanelTable(const std::function<void(GDPRLocalization&)>& configure = {},
                                     const std::string& name = "Consent languages") {
        engine::Node& node = scene.CreateNode(name);
        node.SetActive(false);
        auto& table = node.AddComponent<GDPRLocalization>();
        table.fileLocation = "GDPR/values";
        table.supportedLanguages = {SystemLanguage::English, SystemLanguage::German};
        // Calling an empty std::function would throw std::bad_function_call.
        if (configure) {
            configure(table);
        }
        // Waking loads the file at once, so tests can call Get without running a frame first.
        node.SetActive(true);
        return table;
    }
};

TEST_F(GDPRLocalizationTest, BothTablesLoadTheirOwnFilesAndAnswerApart) {
    SetDeviceLanguage(SystemLanguage::German);
    // useDeviceLanguage is not set here, so the game stays in English on a German device while the
    // panel's table, which sets it, goes to German.
    MakeManager([](LanguageManager& m) {
        m.supportedLanguages = {SystemLanguage::English, SystemLanguage::German};
    });
    GDPRLocalization& panel =
        MakePanelTable([](GDPRLocalization& t) { t.useDeviceLanguage = true; });
    EXPECT_EQ(LanguageManager::Get("title"), "Game title");
    EXPECT_EQ(GDPRLocalization::Get("title"), "Deine Privatsphäre");
    EXPECT_EQ(panel.LanguageTag(), "_de");

    panel.SetLanguage(SystemLanguage::English);
    EXPECT_EQ(GDPRLocalization::Get("title"), "Your privacy");
    EXPECT_EQ(LanguageManager::Get("title"), "Game title");
}

TEST_F(GDPRLocalizationTest, EachTableRaisesItsOwnErrors) {
    EXPECT_THROW(GDPRLocalization::Get("title"), GdprErrors::NoInstance);
    EXPECT_THROW(GDPRLocalization::GetFont(), GdprErrors::NoInstance);
    MakeManager();
    // The game's table being there does not answer for the panel's.
    EXPECT_THROW(GDPRLocalization::Get("title"), GdprErrors::NoInstance);

    MakePanelTable();
    // The game's type is caught first: if the panel's error derived from it, that clause would
    // take the exception and fail the test.
    try {
        GDPRLocalization::Get("only_game");
        FAIL() << "no error";
    } catch (const Localization::Exceptions::NoKeyFound&) {
        FAIL() << "the game's error type";
    } catch (const GdprErrors::NoKeyFound& error) {
        EXPECT_STREQ(error.what(), "Missing key: only_game");
    }
    EXPECT_THROW(LanguageManager::Get("only_panel"), Localization::Exceptions::NoKeyFound);

    GDPRLocalization& panel = *GDPRLocalization::Instance();
    try {
        panel.LoadLanguage("_xx");
        FAIL() << "no error";
    } catch (const GdprErrors::LanguageFileMissing& error) {
        EXPECT_STREQ(error.what(), "Missing language: _xx");
    }
    // The failed load has dropped the English entries as well; the earlier table is not kept.
    EXPECT_TRUE(panel.Fields().empty());
    try {
        GDPR::Localization::LanguagePair::GetTag(SystemLanguage::Greek);
        FAIL() << "no error";
    } catch (const GdprErrors::LanguageFileMissing& error) {
        EXPECT_STREQ(error.what(),
                     "Missing language: Greek. Consider adding it to the languages dictionary "
                     "in LanguageManagerUtilities");
    }
}

TEST_F(GDPRLocalizationTest, DebuggingMarksTheTranslationsInsteadOfLoadingTheDebuggingFile) {
    // The tag and the file stay those of the language in use, and "_dbg" is appended to the text
    // found: "Your privacy" becomes "Your privacy_dbg".
    GDPRLocalization& panel = MakePanelTable([](GDPRLocalization& t) { t.debugging = true; });
    EXPECT_EQ(panel.LanguageTag(), "");
    EXPECT_EQ(GDPRLocalization::Get("title"), "Your privacy_dbg");
    // Switching still works while debugging, unlike the game's table.
    panel.SetLanguage(SystemLanguage::German);
    EXPECT_EQ(GDPRLocalization::Get("title"), "Deine Privatsphäre_dbg");

    // The fixture writes no debugging file for the game, and the game's table does load one when
    // debugging is set.
    WriteLanguage("_dbg", "title=[game title]");
    LanguageManager& game = MakeManager([](LanguageManager& m) {
        m.debugging = true;
        m.supportedLanguages = {SystemLanguage::English, SystemLanguage::German};
    });
    // German is among the supported languages, so it is debugging that makes this call go without
    // effect.
    game.SetLanguage(SystemLanguage::German);
    EXPECT_EQ(LanguageManager::Get("title"), "[game title]");
}

TEST_F(GDPRLocalizationTest, ASecondPanelTableDestroysItselfAndTheFirstKeepsItsTable) {
    GDPRLocalization& first = MakePanelTable({}, "First");
    // Replaced before the second table wakes: had that one filled the shared table, Get would
    // answer "Replaced".
    WriteResource("GDPR/values.txt", "title=Replaced");
    MakePanelTable({}, "Second");
    EXPECT_EQ(scene.Find("Second"), nullptr);
    EXPECT_EQ(GDPRLocalization::Instance(), &first);
    EXPECT_EQ(GDPRLocalization::Get("title"), "Your privacy");
}

TEST_F(GDPRLocalizationTest, PanelTextsAndPicturesFollowThePanelsTable) {
    // The game's table has a "title" too; a label that asked the wrong table would read "GAME
    // TITLE".
    MakeManager();
    MakePanelTable([](GDPRLocalization& t) { t.defaultFont = "PanelFont"; });
    engine::Node& node = scene.CreateNode("Label");
    auto& widget = node.AddComponent<engine::Text>();
    auto& text = node.AddComponent<GDPR::Localization::GDPRTranslatedText>();
    // Set after the component is added but before the frame that fills the widget.
    text.key = "title";
    text.format = GDPR::Localization::TextFormatting::UpperCase;
    Frame();
    EXPECT_EQ(widget.text, "YOUR PRIVACY");
    EXPECT_EQ(widget.font, "PanelFont");

    // A picture named after the panel's tag; there is none here, so the widget shows none.
    GDPRLocalization::Instance()->SetLanguage(SystemLanguage::German);
    engine::Node& pictureNode = scene.CreateNode("Picture");
    auto& image = pictureNode.AddComponent<engine::Image>();
    pictureNode.AddComponent<GDPR::Localization::GDPRTranslatedImage>().file = "GDPR/banner";
    Frame();
    EXPECT_EQ(image.sprite, nullptr);
}

TEST_F(GDPRLocalizationTest, ThePanelsTagTableLogsNothing) {
    const engine::Log::Capture log;
    // Chinese without a variant gets a tag of its own kind, distinct from the simplified one, and
    // neither lookup may warn. The game's table differs: it logs a notice on its first use.
    EXPECT_EQ(GDPR::Localization::LanguagePair::GetTag(SystemLanguage::Chinese), "_cn_tr");
    EXPECT_EQ(GDPR::Localization::LanguagePair::GetTag(SystemLanguage::ChineseSimplified),
              "_zh_cn");
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
