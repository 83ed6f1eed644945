/*
 * Runs translated labels against small language files and checks what ends up in the text widget
 * beside them. A test first writes any file of its own, then makes the manager, then builds a
 * label and sets its fields, and last runs a frame or switches the node on, which is when the
 * label looks up its key. The result is read back from the widget, and log captures show the
 * lookups that failed. The two table-driven suites reuse the same fixture for letter case and for
 * placeholders.
 */
#include "services/TranslatedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Text.h"
#include "services/LocalizationFixture.h"
#include "services/TranslatedTextDynamic.h"

namespace {

using engine::SystemLanguage;
using Localization::LanguageManager;
using Localization::TextFormatting;
using Localization::TranslatedText;
using Localization::TranslatedTextDynamic;

class TranslatedTextTest : public services_test::LocalizationFixture {
  protected:
    // Runs before any test body, so both files exist by the time a test calls Manager(). The
    // doubled backslash puts a backslash and an n in the file, not a real line break.
    TranslatedTextTest() {
        WriteLanguage("", "title=Play\nlines=one\\ntwo\nempty=");
        WriteLanguage("_de", "title=Spielen\nlines=eins\\nzwei\nempty=");
    }

    // A test that needs other translations writes its file before calling this, as the
    // table-driven tests do with the key k.
    LanguageManager& Manager() {
        return MakeManager([](LanguageManager& m) {
            m.supportedLanguages = {SystemLanguage::English, SystemLanguage::German};
            m.defaultFont = "DejaVuSans-Bold";
        });
    }

    // A text widget reading key, with a font and text of its own to show what was written.
    template <class T = TranslatedText>
    T& MakeText(const std::string& key, engine::Node* parent = nullptr) {
        // The widget starts with values that no language file holds, so "old" or "Own" after a
        // frame means that nothing was written. The key can be set after the component is added,
        // because an active node is not translated before its start step.
        engine::Node& node = scene.CreateNode("Label", parent);
        auto& widget = node.AddComponent<engine::Text>();
        widget.text = "old";
        widget.font = "Own";
        auto& translated = node.AddComponent<T>();
        translated.key = key;
        return translated;
    }

    // Dereferences without a check, so it is only for nodes that MakeText built. The test with a
    // bare node reads the log instead.
    static engine::Text& Widget(const TranslatedText& t) {
        return *t.GetNode().GetComponent<engine::Text>();
    }
};

TEST_F(TranslatedTextTest, TheStartStepWritesTheTranslationAndTheManagersFont) {
    Manager();
    TranslatedText& t = MakeText("title");
    // The first activation is left to the start step.
    EXPECT_EQ(Widget(t).text, "old");
    Frame();
    EXPECT_EQ(Widget(t).text, "Play");
    EXPECT_EQ(Widget(t).font, "DejaVuSans-Bold");
}

// A screen opened by a press starts only at the next frame, after the frame that shows it is
// drawn: its texts must be translated when it is switched on.
TEST_F(TranslatedTextTest, ANodeSwitchedOnBeforeItsStartStepIsTranslatedAtOnce) {
    Manager();
    engine::Node& screen = scene.CreateNode("Screen");
    // The screen is off while its texts are built, so their keys and placeholders are in place
    // when SetActive(true) runs. No frame passes before the first checks, so the start step cannot
    // be what wrote the texts.
    screen.SetActive(false);
    TranslatedText& t = MakeText("title", &screen);
    auto& dynamic = MakeText<TranslatedTextDynamic>("lines", &screen);
    dynamic.toReplace = {"two"};
    dynamic.valuesToReplaceWith = {"2"};
    screen.SetActive(true);
    EXPECT_EQ(Widget(t).text, "Play");
    EXPECT_EQ(Widget(t).font, "DejaVuSans-Bold");
    // Both steps happen in the one activation: the file's "one\ntwo" gets its line break, then
    // "two" becomes "2".
    EXPECT_EQ(Widget(dynamic).text, "one\n2");
    // The start step still comes after the early translation and must leave the same text.
    Frame();
    EXPECT_EQ(Widget(t).text, "Play");
}

TEST_F(TranslatedTextTest, ALineBreakInTheFileShowsAsTwoLines) {
    Manager();
    TranslatedText& t = MakeText("lines");
    Frame();
    EXPECT_EQ(Widget(t).text, "one\ntwo");
}

TEST_F(TranslatedTextTest, UseTextFontKeepsTheWidgetsFont) {
    Manager();
    TranslatedText& t = MakeText("title");
    t.useTextFont = true;
    Frame();
    EXPECT_EQ(Widget(t).text, "Play");
    EXPECT_EQ(Widget(t).font, "Own");
}

TEST_F(TranslatedTextTest, ANewLanguageShowsAtTheNextActivation) {
    LanguageManager& manager = Manager();
    engine::Node& panel = scene.CreateNode("Panel");
    TranslatedText& t = MakeText("title", &panel);
    Frame();
    manager.SetLanguage(SystemLanguage::German);
    // Puts the font back by hand, so that the last check proves that an activation writes the font
    // again and not just the text.
    Widget(t).font = "Own";
    // A change of language is not pushed to texts already on show: neither this frame nor
    // switching the panel off alters the text.
    Frame();
    EXPECT_EQ(Widget(t).text, "Play");

    panel.SetActive(false);
    EXPECT_EQ(Widget(t).text, "Play");
    panel.SetActive(true);
    EXPECT_EQ(Widget(t).text, "Spielen");
    EXPECT_EQ(Widget(t).font, "DejaVuSans-Bold");
}

TEST_F(TranslatedTextTest, AMissingKeyLeavesTheTextAndIsTriedAgainAtTheNextActivation) {
    LanguageManager& manager = Manager();
    TranslatedText& t = MakeText("later");
    engine::Log::Capture log;
    Frame();
    EXPECT_EQ(Widget(t).text, "old");
    EXPECT_EQ(log.Count("Missing key: later"), 1);

    // The key appears only after the first lookup has failed. The language is set again once the
    // file is written, and switching the node off and on then repeats the lookup.
    WriteLanguage("", "later=Now");
    manager.SetLanguage(SystemLanguage::English);
    t.GetNode().SetActive(false);
    t.GetNode().SetActive(true);
    EXPECT_EQ(Widget(t).text, "Now");
}

TEST_F(TranslatedTextTest, WithoutAManagerTheTextStays) {
    TranslatedText& t = MakeText("title");
    // The capture must exist before the frame, since the start step is what logs.
    engine::Log::Capture log;
    Frame();
    EXPECT_EQ(Widget(t).text, "old");
    EXPECT_EQ(log.Count("NoInstance"), 1);
}

TEST_F(TranslatedTextTest, ANodeWithoutATextWidgetIsReported) {
    Manager();
    engine::Node& node = scene.CreateNode("Bare");
    node.AddComponent<TranslatedText>().key = "title";
    engine::Log::Capture log;
    Frame();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "TRANSLATED TEXT: No text widget on node 'Bare'"));
}

// The translation is written to the file as the value of k, and shown is the widget's text after
// one frame.
struct FormatCase {
    const char* name;
    TextFormatting format;
    std::string translation;
    std::string shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormatCase.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class TranslatedTextFormatTest : public TranslatedTextTest,
                                 public ::testing::WithParamInterface<FormatCase> {};

TEST_P(TranslatedTextFormatTest, ChangesTheLetterCase) {
    WriteLanguage("", "k=" + GetParam().translation);
    Manager();
    TranslatedText& t = MakeText("k");
    t.format = GetParam().format;
    Frame();
    EXPECT_EQ(Widget(t).text, GetParam().shown);
}

// Title case leaves a word written all in capitals alone but recases a mixed one: "a BIG wOLF"
// gives "A BIG Wolf". The umlauts and accents check that letters outside ASCII change case too. An
// empty translation is written as it is when unchanged, but sentence case writes nothing, so "old"
// stays.
INSTANTIATE_TEST_SUITE_P(
    Formats, TranslatedTextFormatTest,
    ::testing::Values(
        FormatCase{"Unchanged", TextFormatting::Unchanged, "the Big wolf", "the Big wolf"},
        FormatCase{"UnchangedEmpty", TextFormatting::Unchanged, "", ""},
        FormatCase{"Upper", TextFormatting::UpperCase, "grüne Wiese", "GRÜNE WIESE"},
        FormatCase{"Lower", TextFormatting::LowerCase, "GRÜNE Wiese", "grüne wiese"},
        FormatCase{"Title", TextFormatting::TitleCase, "the big wolf", "The Big Wolf"},
        FormatCase{"TitleKeepsCapitalWords", TextFormatting::TitleCase, "a BIG wOLF", "A BIG Wolf"},
        FormatCase{"SentenceRaisesOnlyTheFirstLetter", TextFormatting::SentenceCase, "two words",
                   "Two words"},
        FormatCase{"SentenceKeepsTheRestAsWritten", TextFormatting::SentenceCase, "élan and MORE",
                   "Élan and MORE"},
        FormatCase{"SentenceOfOneCharacter", TextFormatting::SentenceCase, "ä", "Ä"},
        // The widget keeps what it had.
        FormatCase{"SentenceOfNothing", TextFormatting::SentenceCase, "", "old"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- placeholders --------------------------------------------------------------------------

struct ReplaceCase {
    const char* name;
    std::string translation;
    // Paired with values by index; the two lists may differ in length.
    std::vector<std::string> toReplace;
    std::vector<std::string> values;
    std::string shown;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.name;
}

class TranslatedTextDynamicTest : public TranslatedTextTest,
                                  public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(TranslatedTextDynamicTest, ReplacesThePlaceholders) {
    const ReplaceCase& c = GetParam();
    WriteLanguage("", "k=" + c.translation);
    Manager();
    auto& t = MakeText<TranslatedTextDynamic>("k");
    t.toReplace = c.toReplace;
    t.valuesToReplaceWith = c.values;
    engine::Log::Capture log;
    Frame();
    EXPECT_EQ(Widget(t).text, c.shown);
    EXPECT_EQ(log.Count("Missing key"), 0);
}

// In the chained case "<a>" becomes "<b>", which the second pair turns into "done". A value that
// holds its own placeholder is not searched again within the same pair, so "x<n>x" ends as
// "x<n><n>x" and the replacing stops.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, TranslatedTextDynamicTest,
    ::testing::Values(
        ReplaceCase{"EachPairInOrder", "Use <n> of <m>", {"<n>", "<m>"}, {"3", "5"}, "Use 3 of 5"},
        ReplaceCase{"EveryOccurrence", "<n>+<n>=<n><n>", {"<n>"}, {"1"}, "1+1=11"},
        ReplaceCase{"CaseSensitive", "<N> and <n>", {"<n>"}, {"2"}, "<N> and 2"},
        // Each replacement works on the result of the one before.
        ReplaceCase{"Chained", "<a>", {"<a>", "<b>"}, {"<b>", "done"}, "done"},
        ReplaceCase{"ValueHoldingItsPlaceholder", "x<n>x", {"<n>"}, {"<n><n>"}, "x<n><n>x"},
        ReplaceCase{"ExtraValuesAreUnused", "<n>", {"<n>"}, {"7", "8"}, "7"},
        ReplaceCase{"NothingToReplace", "plain", {}, {}, "plain"}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain test on the parameterised fixture: no parameter is set here, so it must not call
// GetParam.
TEST_F(TranslatedTextDynamicTest, ReplacementComesBeforeTheLetterCase) {
    WriteLanguage("", "k=use <n> carrots");
    Manager();
    auto& t = MakeText<TranslatedTextDynamic>("k");
    t.toReplace = {"<n>"};
    t.valuesToReplaceWith = {"gold"};
    // Placeholders match by exact case. Raising the letters first would turn "<n>" into "<N>",
    // which would no longer be found.
    t.format = TextFormatting::UpperCase;
    Frame();
    EXPECT_EQ(Widget(t).text, "USE GOLD CARROTS");
}

TEST_F(TranslatedTextDynamicTest, APlaceholderThatIsEmptyOrHasNoValueIsSkipped) {
    WriteLanguage("", "k=<a> <b> <c>");
    Manager();
    auto& t = MakeText<TranslatedTextDynamic>("k");
    // Only the first pair is usable: the second has a value but an empty placeholder, and the
    // third has no value at all. "<b>" is not listed, so it stays as well. Both skipped entries
    // log the same message, hence the count of 2.
    t.toReplace = {"<a>", "", "<c>"};
    t.valuesToReplaceWith = {"A", "?"};
    engine::Log::Capture log;
    Frame();
    EXPECT_EQ(Widget(t).text, "A <b> <c>");
    EXPECT_EQ(log.Count("TRANSLATED TEXT: Placeholder without a value skipped on node 'Label'"), 2);
}

}  // namespace
