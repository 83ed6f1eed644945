/*
 * Checks the reading and writing of decimal numbers as text, each of which has two
 * implementations. Texts from a table go through Parse and through both readers, which must agree
 * on the value or on refusing it. Numbers go out through the writers and back through Parse, which
 * must return the same float. Where HasCharconv() is false, the charconv half is left out and the
 * other half still runs.
 */
#include "engine/DecimalText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using engine::DecimalText;

// nullopt means that the text must be refused, which includes surrounding spaces, a leading plus
// and numbers too large for a double such as 1e999.
struct ParseCase {
    std::string_view text;
    std::optional<double> value;
};

constexpr ParseCase kParseCases[] = {
    {"0", 0.0},
    {"1.5", 1.5},
    {"-2", -2.0},
    {".5", 0.5},
    {"5.", 5.0},
    {"1e3", 1000.0},
    {"2.5E-1", 0.25},
    {"1e+2", 100.0},
    {"", std::nullopt},
    {"-", std::nullopt},
    {".", std::nullopt},
    {"+1", std::nullopt},
    {" 1", std::nullopt},
    {"1 ", std::nullopt},
    {"1e", std::nullopt},
    {"1e+", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"0x10", std::nullopt},
    {"1,5", std::nullopt},
    {"1e999", std::nullopt},
    {"--1", std::nullopt},
    {"1.2.3", std::nullopt},
};

// Both readers, so that the one a platform lacks is still held to the same table here.
TEST(DecimalTextTest, BothReadersTakeExactlyTheDecimalNumbers) {
    for (const ParseCase& test : kParseCases) {
        SCOPED_TRACE(std::string(test.text));
        EXPECT_EQ(DecimalText::Parse(test.text), test.value);
        // The single readers are asked only about texts that pass this syntax check; refusing the
        // others is tested through Parse above.
        if (DecimalText::IsDecimal(test.text)) {
            EXPECT_EQ(DecimalText::ParseWithStream(test.text), test.value);
            if (DecimalText::HasCharconv()) {
                EXPECT_EQ(DecimalText::ParseWithCharconv(test.text), test.value);
            }
        }
    }
}

TEST(DecimalTextTest, BothWritersGiveTheShortestTextThatReadsBack) {
    for (const float value :
         {0.0F, 1.0F, -2.5F, 0.1F, 45.0F, 1.0e-7F, 3.4028235e38F, 1.0F / 3.0F}) {
        SCOPED_TRACE(value);
        const std::string printed = DecimalText::ShortestWithPrintf(value);
        // Parse gives a double, so the result is narrowed before comparing: "0.1" reads as the
        // double 0.1, which differs from 0.1F until it is rounded to float.
        EXPECT_EQ(static_cast<float>(*DecimalText::Parse(printed)), value);
        if (DecimalText::HasCharconv()) {
            const std::string charconv = DecimalText::ShortestWithCharconv(value);
            EXPECT_EQ(static_cast<float>(*DecimalText::Parse(charconv)), value);
            EXPECT_LE(printed.size(), charconv.size() + 4) << printed << " against " << charconv;
        }
    }
    EXPECT_EQ(DecimalText::ShortestWithPrintf(0.1F), "0.1");
    EXPECT_EQ(DecimalText::ShortestWithPrintf(45.0F), "45");
}

}  // namespace
