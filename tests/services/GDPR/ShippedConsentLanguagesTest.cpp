/*
 * Reads the language files under the source tree's data folder and requires, for each game
 * language, a consent panel file of the same name with exactly the English keys.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "services/LanguageFile.h"
#include "support/ReadFile.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data";

// A set drops the order of lines, so two files differ only by missing or surplus keys. Empty
// values are reported here, under their key.
std::set<std::string> KeysOf(const std::filesystem::path& path) {
    std::set<std::string> keys;
    for (const auto& [key, value] :
         Localization::LanguageFile::Parse(testing_support::ReadFile(path))) {
        EXPECT_FALSE(value.empty()) << key;
        keys.insert(key);
    }
    return keys;
}

TEST(ShippedConsentLanguages, EveryGameLanguageHasAPanelFileWithTheEnglishKeys) {
    const std::set<std::string> english = KeysOf(kData / "GDPR" / "values.txt");
    ASSERT_FALSE(english.empty());
    int languages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kData / "Languages")) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("values") || !name.ends_with(".txt")) {
            continue;
        }
        SCOPED_TRACE(name);
        ++languages;
        const std::filesystem::path panelFile = kData / "GDPR" / name;
        ASSERT_TRUE(std::filesystem::exists(panelFile));
        EXPECT_EQ(KeysOf(panelFile), english);
    }
    // Without this, a folder with no matching names would pass unchecked.
    EXPECT_GT(languages, 1);
}

}  // namespace
