/*
 * Checks four letter-case conversions on UTF-8 strings against a table. Each row holds one input
 * and the four results expected from it, so a single test body runs ToUpper, ToLower, ToTitle and
 * UpperFirst for every row. A new case needs only a new row, whose name also becomes part of the
 * test's name and so has to be unique.
 */
#include "services/TextCasing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Localization::TextCasing;

struct CasingCase {
    const char* name;
    std::string text;
    std::string upper;
    std::string lower;
    std::string title;
    std::string upperFirst;
};

// googletest finds this overload by argument-dependent lookup and prints the short name instead of
// the struct's raw bytes.
void PrintTo(const CasingCase& c, std::ostream* os) {
    *os << c.name;
}

class TextCasingTest : public ::testing::TestWithParam<CasingCase> {};

TEST_P(TextCasingTest, MapsEveryCharacterByItsLetterCase) {
    const CasingCase& c = GetParam();
    EXPECT_EQ(TextCasing::ToUpper(c.text), c.upper);
    EXPECT_EQ(TextCasing::ToLower(c.text), c.lower);
    EXPECT_EQ(TextCasing::ToTitle(c.text), c.title);
    EXPECT_EQ(TextCasing::UpperFirst(c.text), c.upperFirst);
}

// Title case lowers the tail of a mixed word but keeps a word written all in capitals: "wOrld"
// becomes "World" while "WOLF" stays. The InvalidBytes literals are split because "\xFFb" would be
// read as one longer hex escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextCasingTest,
    ::testing::Values(
        CasingCase{"Empty", "", "", "", "", ""},
        CasingCase{"Ascii", "hello wOrld", "HELLO WORLD", "hello world", "Hello World",
                   "Hello wOrld"},
        CasingCase{"CapitalWordsStayInTitleCase", "the BIG bad WOLF", "THE BIG BAD WOLF",
                   "the big bad wolf", "The BIG Bad WOLF", "The BIG bad WOLF"},
        CasingCase{"Latin", "fröhliche ÉTÉ", "FRÖHLICHE ÉTÉ", "fröhliche été", "Fröhliche ÉTÉ",
                   "Fröhliche ÉTÉ"},
        CasingCase{"Cyrillic", "ёлка и ВОЛК", "ЁЛКА И ВОЛК", "ёлка и волк", "Ёлка И ВОЛК",
                   "Ёлка и ВОЛК"},
        CasingCase{"Greek", "λύκος", "ΛΎΚΟΣ", "λύκος", "Λύκος", "Λύκος"},
        // Punctuation ends a word; an apostrophe inside one does not; digits belong to it.
        CasingCase{"WordEnds", "l'ours-brun,3x (x)", "L'OURS-BRUN,3X (X)", "l'ours-brun,3x (x)",
                   "L'ours-Brun,3X (X)", "L'ours-brun,3x (x)"},
        CasingCase{"LineBreaksSeparateWords", "one\ntwo", "ONE\nTWO", "one\ntwo", "One\nTwo",
                   "One\ntwo"},
        CasingCase{"FirstCharacterNotALetter", "¡hola!", "¡HOLA!", "¡hola!", "¡Hola!", "¡hola!"},
        // Bytes that are not UTF-8 pass through untouched.
        CasingCase{"InvalidBytes",
                   "a\xFF"
                   "b\xC3",
                   "A\xFF"
                   "B\xC3",
                   "a\xFF"
                   "b\xC3",
                   "A\xFF"
                   "b\xC3",
                   "A\xFF"
                   "b\xC3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
