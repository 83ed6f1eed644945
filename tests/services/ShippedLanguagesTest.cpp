/*
 * Checks the language files in the source tree's data folder as the game would read them. The
 * helpers parse a file by its tag and reduce it to sets of keys or placeholders, and the tests
 * compare those sets with the English table, with the tutorial keys named in the level files and
 * with the tags LanguagePair knows. The last test runs a real LanguageManager on the same folder.
 * It changes the global resource root for that time and puts it back afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "services/LanguageManager.h"
#include "services/LanguagePair.h"
#include "support/ReadFile.h"
#include "support/ShippedLanguages.h"

namespace {

using Localization::LanguageManager;

// The path is built from a macro set at compile time, so the tests do not depend on the folder
// they are started from.
const std::filesystem::path kData = std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data";

// Sets drop the values and the order, so two languages compare equal when just their keys agree.
std::set<std::string> KeysOf(const LanguageManager::Table& table) {
    std::set<std::string> keys;
    for (const auto& [key, value] : table) {
        keys.insert(key);
    }
    return keys;
}

// The English file has an empty tag: "" reads values.txt and "_de" reads values_de.txt.
LanguageManager::Table Shipped(const std::string& tag) {
    return LanguageManager::Parse(
        testing_support::ReadFile(kData / "Languages" / ("values" + tag + ".txt")));
}

bool IsUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes follow as
        // one character, while a stray continuation byte such as 0xA4 matches no case and gives 0.
        const std::size_t length = c < 0x80          ? 1
                                   : (c >> 5U) == 6  ? 2
                                   : (c >> 4U) == 14 ? 3
                                   : (c >> 3U) == 30 ? 4
                                                     : 0;
        // The second condition catches a character cut off by the end of the text, before the loop
        // below reads past it.
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            // Every following byte must have 10 as its two top bits.
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0U) != 0x80U) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// A set ignores order and repeats, so a translation may move <string0> and <string1> to suit its
// grammar.
std::set<std::string> Placeholders(const std::string& value) {
    static const std::regex placeholder("<string[0-9]+>");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(value.begin(), value.end(), placeholder);
         it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

TEST(ShippedLanguagesTest, EveryFileHasExactlyTheKeysOfTheEnglishOne) {
    const engine::Log::Capture quiet;
    const LanguageManager::Table english = Shipped("");
    ASSERT_FALSE(english.empty());
    const std::vector<std::string> tags = testing_support::ShippedLanguageTags();
    // More languages may be added without touching this list, but none of these may disappear.
    EXPECT_THAT(tags, ::testing::IsSupersetOf({"", "_de", "_fr", "_es", "_pt", "_it", "_ru", "_nl",
                                               "_tr", "_ro", "_no", "_dbg"}));
    for (const std::string& tag : tags) {
        SCOPED_TRACE("values" + tag);
        const std::string text =
            testing_support::ReadFile(kData / "Languages" / ("values" + tag + ".txt"));
        EXPECT_TRUE(IsUtf8(text));
        const LanguageManager::Table table = LanguageManager::Parse(text);
        EXPECT_EQ(KeysOf(table), KeysOf(english));
        for (const auto& [key, value] : table) {
            EXPECT_FALSE(value.empty()) << key;
            // Callers fill placeholders in, so a translation must keep every one.
            if (english.contains(key)) {
                EXPECT_EQ(Placeholders(value), Placeholders(english.at(key))) << key;
            }
        }
        // Each file is one the tag table can ask for, or the debugging file.
        if (tag != "_dbg") {
            // Walks the enum from 0 up to Unknown. HasTag is asked first, so GetTag is called only
            // for languages that have a tag.
            bool known = false;
            for (int i = 0; i <= static_cast<int>(engine::SystemLanguage::Unknown); ++i) {
                const auto language = static_cast<engine::SystemLanguage>(i);
                known = known || (Localization::LanguagePair::HasTag(language) &&
                                  Localization::LanguagePair::GetTag(language) == tag);
            }
            EXPECT_TRUE(known);
        }
    }
}

TEST(ShippedLanguagesTest, EveryKeyTheGameAsksForIsTranslated) {
    const std::set<std::string> keys = KeysOf(Shipped(""));
    std::set<std::string> wanted = {"pack_name_easy", "pack_name_medium", "pack_name_hard",
                                    "pack_finished", "label_awesome"};
    static const std::regex tutorial("<TutorialTextKey>([^<]*)</TutorialTextKey>");
    for (const auto& entry : std::filesystem::directory_iterator(kData / "Levels")) {
        const std::string level = testing_support::ReadFile(entry.path());
        for (auto it = std::sregex_iterator(level.begin(), level.end(), tutorial);
             it != std::sregex_iterator(); ++it) {
            // An empty element means that the level names no tutorial text, so there is no key to
            // look for.
            if (!(*it)[1].str().empty()) {
                wanted.insert((*it)[1].str());
            }
        }
    }
    // Five names were put in by hand, so a larger set proves that the level files gave at least
    // one key. Without this a wrong folder or pattern would let the loop pass unnoticed.
    EXPECT_GT(wanted.size(), 5U);
    for (const std::string& key : wanted) {
        EXPECT_TRUE(keys.contains(key)) << key;
    }
    EXPECT_THAT(Placeholders(Shipped("").at("pack_finished")), ::testing::ElementsAre("<string0>"));
}

TEST(ShippedLanguagesTest, TheManagerReadsTheShippedFileOfTheDevice) {
    // The root is shared by the whole process, so it is kept here and restored once the engine
    // below is gone.
    const std::filesystem::path previous = engine::Resources::Root();
    engine::Resources::SetRoot(kData);
    {
        engine::Engine engine;
        engine.GetApplication().SetSystemLanguage(engine::SystemLanguage::German);
        engine::Node& node = engine.GetScene().CreateNode("Languages");
        // The node is off while the component is added and its fields are set; switching it on
        // afterwards lets the manager start with those settings and not with the defaults.
        node.SetActive(false);
        auto& manager = node.AddComponent<LanguageManager>();
        manager.useDeviceLanguage = true;
        manager.supportedLanguages = {engine::SystemLanguage::English,
                                      engine::SystemLanguage::German};
        node.SetActive(true);
        // A fixed German word proves the choice of language; the next line compares with the file
        // itself.
        EXPECT_EQ(LanguageManager::Get("pack_name_hard"), "Schwer");
        EXPECT_EQ(LanguageManager::Get("tutorial_move"), Shipped("_de").at("tutorial_move"));
    }
    engine::Resources::SetRoot(previous);
}

}  // namespace
