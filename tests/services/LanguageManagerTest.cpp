/*
 * Covers the game's translations from the bottom up: the table from language to file tag, the
 * parser for key=value text, and the manager that picks a language, loads its file and answers
 * static lookups. The manager chooses and loads when its node wakes, from its own fields and the
 * device language, so the tests set both beforehand. A load replaces the entries held, and one
 * whose file is missing leaves none. The first manager registers itself as the instance and
 * outlives scene loads; a later one removes its own node.
 */
#include "services/LanguageManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board/LevelController.h"
#include "common/TextLookup.h"
#include "engine/Log.h"
#include "services/Exceptions/LanguageFileMissing.h"
#include "services/Exceptions/NoInstance.h"
#include "services/Exceptions/NoKeyFound.h"
#include "services/LanguagePair.h"
#include "services/LocalizationFixture.h"

namespace {

using engine::SystemLanguage;
using Localization::FontCategory;
using Localization::LanguageManager;
using Localization::LanguagePair;
using Localization::Exceptions::LanguageFileMissing;
using Localization::Exceptions::NoInstance;
using Localization::Exceptions::NoKeyFound;
using services_test::LocalizationFixture;

// ---- the tag table -----------------------------------------------------------------------

TEST(LanguagePairTest, EveryListedLanguageHasItsTag) {
    // The table is not one to one. English and Unknown share the empty tag, and Chinese shares
    // "_cn_tr" with the traditional variant, so a tag cannot be turned back into a single
    // language.
    const std::vector<std::pair<SystemLanguage, std::string>> table = {
        {SystemLanguage::English, ""},
        {SystemLanguage::Romanian, "_ro"},
        {SystemLanguage::German, "_de"},
        {SystemLanguage::French, "_fr"},
        {SystemLanguage::Spanish, "_es"},
        {SystemLanguage::Portuguese, "_pt"},
        {SystemLanguage::Turkish, "_tr"},
        {SystemLanguage::Russian, "_ru"},
        {SystemLanguage::Chinese, "_cn_tr"},
        {SystemLanguage::ChineseTraditional, "_cn_tr"},
        {SystemLanguage::ChineseSimplified, "_zh_cn"},
        {SystemLanguage::Japanese, "_ja"},
        {SystemLanguage::Korean, "_kr"},
        {SystemLanguage::Italian, "_it"},
        {SystemLanguage::Dutch, "_nl"},
        {SystemLanguage::Unknown, ""},
        {SystemLanguage::Arabic, "_ar"},
        {SystemLanguage::Norwegian, "_no"},
    };
    for (const auto& [language, tag] : table) {
        SCOPED_TRACE(std::string(LanguagePair::LanguageName(language)));
        EXPECT_EQ(LanguagePair::GetTag(language), tag);
        // An empty tag is still a tag: HasTag is true for English, and testing the tag for
        // emptiness would not be the same question.
        EXPECT_TRUE(LanguagePair::HasTag(language));
    }
}

TEST(LanguagePairTest, ALanguageOutsideTheTableIsAMissingLanguageNamedAsTheEnumerationSpellsIt) {
    for (const auto& [language, name] : std::vector<std::pair<SystemLanguage, std::string>>{
             {SystemLanguage::Polish, "Polish"},
             {SystemLanguage::SerboCroatian, "SerboCroatian"}}) {
        // HasTag is the way to ask without an exception: it answers false where GetTag raises.
        EXPECT_FALSE(LanguagePair::HasTag(language));
        try {
            LanguagePair::GetTag(language);
            // ADD_FAILURE, unlike FAIL, does not return from the test, so the remaining language
            // is still checked.
            ADD_FAILURE() << "no error for " << name;
        } catch (const LanguageFileMissing& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Missing language: " + name +
                          ". Consider adding it to the languages dictionary in "
                          "LanguageManagerUtilities");
        }
    }
}

// Runs in a process of its own, so that this is the table's first use.
TEST(LanguagePairDeathTest, TheFirstUseWarnsOnceThatTheTableIsIncomplete) {
    // The "threadsafe" style starts the test program afresh for the child process instead of
    // merely forking, so the child does not inherit a table that earlier tests have already used.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code, since a failed expectation inside it would not
    // reach the parent. Three uses, the last through HasTag, must leave one notice: Count shows
    // that it is not repeated, Contains that its level is Info.
    EXPECT_EXIT(
        {
            engine::Log::Capture log;
            LanguagePair::GetTag(SystemLanguage::German);
            LanguagePair::GetTag(SystemLanguage::French);
            LanguagePair::HasTag(SystemLanguage::Polish);
            const bool once =
                log.Count("LANGUAGE MANAGER: Some languages tags are not added") == 1 &&
                log.Contains(engine::LogLevel::Info,
                             "LANGUAGE MANAGER: Some languages tags are not added");
            std::exit(once ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// ---- the language file -------------------------------------------------------------------

struct ParseCase {
    // Used as the test's name suffix, so it has to be unique and free of spaces.
    const char* name;
    std::string text;
    LanguageManager::Table expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class LanguageFileParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LanguageFileParseTest, ReadsEntriesByTheFileRules) {
    engine::Log::Capture log;
    // Parse needs no manager; it turns text into a table without touching a registered instance.
    EXPECT_EQ(LanguageManager::Parse(GetParam().text), GetParam().expected);
    // These cases must log nothing, which is why the repeated key, which does log, has a test of
    // its own.
    EXPECT_TRUE(log.Entries().empty());
}

// A line splits at its first "=", so "a=b=c" gives the value "b=c", and nothing is trimmed. A "#"
// makes a comment only at the start of a line. Backslash followed by n is the one escape; "\\t"
// stays two characters. A carriage return is dropped only before a line feed, so "b=2\r" at the
// end of the text keeps its "\r".
INSTANTIATE_TEST_SUITE_P(
    Lines, LanguageFileParseTest,
    ::testing::Values(
        ParseCase{"SplitAtTheFirstEquals", "a=b=c", {{"a", "b=c"}}},
        ParseCase{"SpacesStay", " a = b ", {{" a ", " b "}}},
        ParseCase{"CommentsGiveNothing", "# a=b\n#=c\nd=e", {{"d", "e"}}},
        ParseCase{"LinesWithoutEqualsAreSkipped", "\n\nplain text\n\na=1\n\n", {{"a", "1"}}},
        ParseCase{"EmptyText", "", {}},
        ParseCase{"EmptyKeyAndEmptyValue", "=v\nk=", {{"", "v"}, {"k", ""}}},
        ParseCase{"BackslashNIsALineBreak", "a=one\\ntwo\\n", {{"a", "one\ntwo\n"}}},
        ParseCase{"NoOtherEscapes", "a=tab\\t quote\\\" end\\", {{"a", "tab\\t quote\\\" end\\"}}},
        ParseCase{"CarriageReturnLineFeedIsOneBreak", "a=1\r\nb=2\r\n", {{"a", "1"}, {"b", "2"}}},
        ParseCase{"ALoneCarriageReturnIsText", "a=x\ry\nb=2\r", {{"a", "x\ry"}, {"b", "2\r"}}},
        ParseCase{"KeysAreCaseSensitive",
                  "key=1\nKey=2\nKEY=3",
                  {{"key", "1"}, {"Key", "2"}, {"KEY", "3"}}},
        ParseCase{"HashInsideAValue", "a=#1 # not a comment", {{"a", "#1 # not a comment"}}},
        ParseCase{"Utf8StaysAsWritten", "gruß=Grüße, «друзья»", {{"gruß", "Grüße, «друзья»"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageFileParseTest, ARepeatedKeyKeepsItsFirstValueAndIsReported) {
    engine::Log::Capture log;
    // The later "a=3" is dropped with a warning and "a" stays "1"; parsing goes on and does not
    // raise.
    EXPECT_EQ(LanguageManager::Parse("a=1\nb=2\na=3"),
              (LanguageManager::Table{{"a", "1"}, {"b", "2"}}));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "LANGUAGE MANAGER: Repeated key ignored: a"));
}

// ---- the manager -------------------------------------------------------------------------

class LanguageManagerTest : public LocalizationFixture {
  protected:
    // The gaps matter as much as the files: Romanian has a tag but no file, which the missing-file
    // test needs, and French has a file although most tests do not offer it.
    LanguageManagerTest() {
        WriteLanguage("", "hello=Hello\npack_name_hard=Hard");
        WriteLanguage("_de", "hello=Hallo\npack_name_hard=Schwer");
        WriteLanguage("_fr", "hello=Bonjour");
        WriteLanguage("_cn_tr", "hello=\xE4\xBD\xA0\xE5\xA5\xBD");
        WriteLanguage("_dbg", "hello=[hello]");
    }
};

// The first fields are what the manager is given, the last three what it must report.
struct ChoiceCase {
    const char* name;
    bool useDeviceLanguage;
    SystemLanguage device;
    std::vector<SystemLanguage> supported;
    SystemLanguage defaultLanguage;
    // Expected:
    SystemLanguage language;
    // Tag of the file that was loaded, which need not belong to the language above: a French
    // device with German as default reports French and "_de".
    std::string tag;
    std::string hello;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class LanguageChoiceTest : public LanguageManagerTest,
                           public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LanguageChoiceTest, LoadsTheFileOfTheChosenLanguage) {
    const ChoiceCase& c = GetParam();
    // Has to come before MakeManager, since the device language is read while the manager wakes.
    SetDeviceLanguage(c.device);
    LanguageManager& manager = MakeManager([&](LanguageManager& m) {
        m.useDeviceLanguage = c.useDeviceLanguage;
        m.supportedLanguages = c.supported;
        m.defaultLanguage = c.defaultLanguage;
    });
    EXPECT_EQ(manager.Language(), c.language);
    EXPECT_EQ(manager.LanguageTag(), c.tag);
    EXPECT_EQ(LanguageManager::Get("hello"), c.hello);
    // There is one tag for each supported language and none for a default outside the list: with
    // only French supported and German as default, the count is 1.
    EXPECT_EQ(manager.LanguageTags().size(), c.supported.size());
}

const std::vector<SystemLanguage> kEnDe = {SystemLanguage::English, SystemLanguage::German};

// Without useDeviceLanguage the default language decides. With it, the device's language is looked
// up in the supported list: if found, its own file is loaded, otherwise the default's. Unknown is
// a listed language like the others, so when it is supported it loads the file with the empty tag
// and gives "Hello", although the default is German. Polish has no tag, but since it is not
// offered the fallback is reached without an error.
INSTANTIATE_TEST_SUITE_P(
    Device, LanguageChoiceTest,
    ::testing::Values(ChoiceCase{"DefaultsReadEnglish",
                                 false,
                                 SystemLanguage::German,
                                 {SystemLanguage::English},
                                 SystemLanguage::English,
                                 SystemLanguage::English,
                                 "",
                                 "Hello"},
                      ChoiceCase{"DeviceIgnoredUnlessAsked", false, SystemLanguage::German, kEnDe,
                                 SystemLanguage::English, SystemLanguage::English, "", "Hello"},
                      ChoiceCase{"SupportedDeviceLanguage", true, SystemLanguage::German, kEnDe,
                                 SystemLanguage::English, SystemLanguage::German, "_de", "Hallo"},
                      // The device's language is kept even though its file is not the one loaded.
                      ChoiceCase{"UnsupportedDeviceLanguageFallsBack", true, SystemLanguage::French,
                                 kEnDe, SystemLanguage::German, SystemLanguage::French, "_de",
                                 "Hallo"},
                      ChoiceCase{"DeviceLanguageWithoutATag", true, SystemLanguage::Polish, kEnDe,
                                 SystemLanguage::English, SystemLanguage::Polish, "", "Hello"},
                      ChoiceCase{"ChineseWithoutAVariant",
                                 true,
                                 SystemLanguage::Chinese,
                                 {SystemLanguage::English, SystemLanguage::Chinese},
                                 SystemLanguage::English,
                                 SystemLanguage::Chinese,
                                 "_cn_tr",
                                 "\xE4\xBD\xA0\xE5\xA5\xBD"},
                      ChoiceCase{"UndeterminedDeviceLanguage",
                                 true,
                                 SystemLanguage::Unknown,
                                 {SystemLanguage::English, SystemLanguage::Unknown},
                                 SystemLanguage::German,
                                 SystemLanguage::Unknown,
                                 "",
                                 "Hello"},
                      // The default language need not be offered itself.
                      ChoiceCase{"DefaultOutsideTheSupportedList",
                                 false,
                                 SystemLanguage::English,
                                 {SystemLanguage::French},
                                 SystemLanguage::German,
                                 SystemLanguage::German,
                                 "_de",
                                 "Hallo"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguageManagerTest, DebuggingLoadsTheDebuggingFileAndIgnoresSetLanguage) {
    SetDeviceLanguage(SystemLanguage::German);
    LanguageManager& manager = MakeManager([](LanguageManager& m) {
        m.useDeviceLanguage = true;
        m.supportedLanguages = kEnDe;
        m.debugging = true;
    });
    // Debugging replaces the file that is loaded, not the choice of language: the device's German
    // is still what Language reports.
    EXPECT_EQ(manager.LanguageTag(), "_dbg");
    EXPECT_EQ(LanguageManager::Get("hello"), "[hello]");

    // English is supported, so it is debugging that stops this call and not the refusal of a
    // language that is not offered.
    manager.SetLanguage(SystemLanguage::English);
    EXPECT_EQ(manager.LanguageTag(), "_dbg");
    EXPECT_EQ(manager.Language(), SystemLanguage::German);
    EXPECT_EQ(LanguageManager::Get("hello"), "[hello]");
}

TEST_F(LanguageManagerTest, SetLanguageSwitchesToAnotherSupportedLanguage) {
    LanguageManager& manager =
        MakeManager([](LanguageManager& m) { m.supportedLanguages = kEnDe; });
    // The switch loads the new file within the call; no frame is needed before Get answers from
    // it.
    manager.SetLanguage(SystemLanguage::German);
    EXPECT_EQ(manager.Language(), SystemLanguage::German);
    EXPECT_EQ(manager.LanguageTag(), "_de");
    EXPECT_EQ(LanguageManager::Get("hello"), "Hallo");
    manager.SetLanguage(SystemLanguage::English);
    EXPECT_EQ(LanguageManager::Get("hello"), "Hello");
}

TEST_F(LanguageManagerTest, SetLanguageRefusesALanguageThatIsNotOfferedAndKeepsTheTable) {
    LanguageManager& manager =
        MakeManager([](LanguageManager& m) { m.supportedLanguages = kEnDe; });
    // French has both a tag and a file here, so the refusal rests on supportedLanguages alone.
    // Language, tag and entries must all be as before, so the check has to come ahead of the first
    // change.
    EXPECT_THROW(manager.SetLanguage(SystemLanguage::French), std::invalid_argument);
    EXPECT_EQ(manager.Language(), SystemLanguage::English);
    EXPECT_EQ(manager.LanguageTag(), "");
    EXPECT_EQ(LanguageManager::Get("hello"), "Hello");
}

TEST_F(LanguageManagerTest, AMissingKeyIsReportedWithTheKey) {
    MakeManager();
    try {
        LanguageManager::Get("Hello");  // keys are case-sensitive
        FAIL() << "no error";
    } catch (const NoKeyFound& e) {
        EXPECT_STREQ(e.what(), "Missing key: Hello");
    }
}

TEST_F(LanguageManagerTest, AMissingFileLeavesAnEmptyTable) {
    engine::Log::Capture log;
    // Romanian is offered and has a tag, so the choice succeeds and it is the load that fails.
    SetDeviceLanguage(SystemLanguage::Romanian);
    LanguageManager& manager = MakeManager([](LanguageManager& m) {
        m.useDeviceLanguage = true;
        m.supportedLanguages = {SystemLanguage::English, SystemLanguage::Romanian};
    });
    // Creation raises to its caller, the engine, which logs it.
    EXPECT_EQ(log.Count("Missing language: _ro"), 1);
    EXPECT_EQ(LanguageManager::Instance(), &manager);
    // The registration and the tag survive the failed load, so the manager stays in place and can
    // be given another file later.
    EXPECT_EQ(manager.LanguageTag(), "_ro");
    EXPECT_TRUE(manager.Fields().empty());
    // An instance exists, so the lookup reports a missing key rather than a missing instance.
    EXPECT_THROW(LanguageManager::Get("hello"), NoKeyFound);

    // LoadLanguage takes a tag, not a language; the empty one names the English file.
    manager.LoadLanguage("");
    EXPECT_EQ(LanguageManager::Get("hello"), "Hello");
    try {
        manager.LoadLanguage("_xx");
        FAIL() << "no error";
    } catch (const LanguageFileMissing& e) {
        EXPECT_STREQ(e.what(), "Missing language: _xx");
    }
    // The English entries loaded just before are gone too. A caller that wants them back after a
    // failure has to load them again.
    EXPECT_TRUE(manager.Fields().empty());
}

TEST_F(LanguageManagerTest, FileLocationNamesWhereTheFilesAre) {
    // The tag and ".txt" are appended to fileLocation: "Texts/strings" and "_de" give
    // "Texts/strings_de.txt". The fixture's own German file says "Hallo", so "Servus" shows which
    // one was read.
    WriteResource("Texts/strings_de.txt", "hello=Servus");
    SetDeviceLanguage(SystemLanguage::German);
    MakeManager([](LanguageManager& m) {
        m.useDeviceLanguage = true;
        m.supportedLanguages = kEnDe;
        m.fileLocation = "Texts/strings";
    });
    EXPECT_EQ(LanguageManager::Get("hello"), "Servus");
}

TEST_F(LanguageManagerTest, AnOfferedLanguageWithoutATagFailsCreation) {
    engine::Log::Capture log;
    LanguageManager& manager = MakeManager([](LanguageManager& m) {
        m.supportedLanguages = {SystemLanguage::English, SystemLanguage::Polish};
    });
    // Polish is not the language chosen, merely one of those offered, yet it fails creation,
    // because each offered language needs a tag. English, the default, is left without entries as
    // well. Compare the device language without a tag, which simply falls back.
    EXPECT_EQ(log.Count("Missing language: Polish. Consider adding it"), 1);
    EXPECT_TRUE(manager.Fields().empty());
}

TEST_F(LanguageManagerTest, WithoutAManagerThereIsNoInstance) {
    // Instance returns null when there is no manager, while the static lookups raise. Code that
    // may run without a manager can test the pointer first.
    EXPECT_EQ(LanguageManager::Instance(), nullptr);
    EXPECT_THROW(LanguageManager::Get("hello"), NoInstance);
    EXPECT_THROW(LanguageManager::GetFont(), NoInstance);
}

TEST_F(LanguageManagerTest, TheFontFollowsTheConfiguredDefaultLanguage) {
    // Keeps the language in use, German, apart from the default, English, so the checks can tell
    // which of them picks the font.
    SetDeviceLanguage(SystemLanguage::German);
    LanguageManager& manager = MakeManager([](LanguageManager& m) {
        m.useDeviceLanguage = true;
        m.supportedLanguages = kEnDe;
        m.defaultFont = "DejaVuSans";
        // English is listed under both "Western" and "Latin", and the order of this list settles
        // it.
        m.specialFonts = {
            FontCategory{"Cyrillic", {SystemLanguage::Russian}},
            FontCategory{"Western", {SystemLanguage::German, SystemLanguage::English}},
            FontCategory{"Latin", {SystemLanguage::English}}};
    });
    // The first category that lists the default language wins; the language in use is German.
    EXPECT_EQ(LanguageManager::GetFont(), "Western");
    // The field is read at each GetFont call, so the change acts without a reload.
    manager.defaultLanguage = SystemLanguage::Russian;
    EXPECT_EQ(LanguageManager::GetFont(), "Cyrillic");
    // French is in none of the categories, which leaves defaultFont.
    manager.defaultLanguage = SystemLanguage::French;
    EXPECT_EQ(LanguageManager::GetFont(), "DejaVuSans");
}

TEST_F(LanguageManagerTest, ASecondManagerDestroysItsOwnNodeAndTheFirstKeepsItsTable) {
    LanguageManager& first = MakeManager({}, "First");
    // Changed after the first manager has loaded, so "Replaced" would appear only if the second
    // one had loaded its file into the table in use.
    WriteLanguage("", "hello=Replaced");
    // The returned reference is dropped, because the second manager's node is already gone when
    // the next line looks for it; no frame is needed.
    MakeManager({}, "Second");
    EXPECT_EQ(scene.Find("Second"), nullptr);
    EXPECT_EQ(LanguageManager::Instance(), &first);
    EXPECT_EQ(LanguageManager::Get("hello"), "Hello");

    // A later scene that holds its own copy.
    scene.LoadScene([](engine::Scene& s) {
        engine::Node& node = s.CreateNode("Third");
        node.AddComponent<LanguageManager>();
    });
    EXPECT_EQ(scene.Find("Third"), nullptr);
    // The first manager's node is carried over the load, which is why the copy in the new scene
    // finds it registered.
    EXPECT_NE(scene.Find("First"), nullptr);
    EXPECT_EQ(LanguageManager::Instance(), &first);
    EXPECT_EQ(LanguageManager::Get("hello"), "Hello");
}

TEST_F(LanguageManagerTest, TheManagerSurvivesSceneLoadsEvenWhenCreatedUnderAnotherNode) {
    engine::Node& holder = scene.CreateNode("Services");
    // Keeps the child from waking while the manager is added; activating the holder then wakes
    // both.
    holder.SetActive(false);
    engine::Node& node = scene.CreateNode("Languages", &holder);
    auto& manager = node.AddComponent<LanguageManager>();
    holder.SetActive(true);
    scene.LoadScene([](engine::Scene&) {});
    // The holder goes with its scene while the manager stays, so the manager cannot still hang
    // under it; otherwise it would be destroyed along with its parent.
    EXPECT_EQ(scene.Find("Services"), nullptr);
    EXPECT_EQ(LanguageManager::Instance(), &manager);
    EXPECT_EQ(LanguageManager::Get("hello"), "Hello");
}

TEST_F(LanguageManagerTest, PackNamesAreTranslatedWhileTheManagerLives) {
    LevelController::LevelPack pack;
    // Set before a manager exists: the pack keeps the key itself, and Name translates it at each
    // call. That is why the same pack gives "Schwer" and then "Hard" below.
    pack.SetNameKey("pack_name_hard");
    SetDeviceLanguage(SystemLanguage::German);
    engine::Node& node = MakeManager([](LanguageManager& m) {
                             m.useDeviceLanguage = true;
                             m.supportedLanguages = kEnDe;
                         }).GetNode();
    EXPECT_EQ(pack.Name(), "Schwer");
    LanguageManager::Instance()->SetLanguage(SystemLanguage::English);
    EXPECT_EQ(pack.Name(), "Hard");

    // Destroying the node also clears the registered instance, so later lookups do not reach a
    // dead manager.
    scene.Destroy(node);
    EXPECT_EQ(LanguageManager::Instance(), nullptr);
    // Without a manager the name falls back to its key instead of raising NoInstance.
    EXPECT_EQ(pack.Name(), "pack_name_hard");
}

}  // namespace
