#include <gtest/gtest.h>

#include "desktop/CommandLine.h"
#include "desktop/InputScript.h"

TEST(InputScript, ReadsEveryKindOfLineAndHandsThemOutByTime) {
    InputScript script = InputScript::Parse(
        "# steer right then click\n"
        "\n"
        "0.50 key right down\r\n"
        "1.5 key right up\n"
        "2.00 pointer 800 450 down\n"
        "2.00 pointer 800 450 up\n"
        "3 back\n"
        "4 quit\n",
        "demo.txt");
    ASSERT_EQ(script.Events().size(), 6U);
    EXPECT_EQ(script.Events()[0].key, "right");
    EXPECT_TRUE(script.Events()[0].down);
    EXPECT_EQ(script.Events()[2].position, engine::Vector2(800, 450));
    EXPECT_EQ(script.Events()[0].line, 3);
    EXPECT_TRUE(script.Take(0.4).empty());
    EXPECT_EQ(script.Take(2.0).size(), 4U);
    EXPECT_EQ(script.Take(10.0).size(), 2U);
    EXPECT_TRUE(script.Finished());
}

TEST(InputScript, BadLineNamesFileLineAndWhatWasExpected) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"abc key left down\n", "f.txt:1: expected a time in seconds"},
        {"1 key left sideways\n", "f.txt:1: expected '<time> key <left|right"},
        {"1 key jump down\n", "f.txt:1: expected '<time> key"},
        {"\n1 pointer 10 down\n", "f.txt:2: expected '<time> pointer <x> <y> <down|up|move>'"},
        {"2 back\n1 back\n", "f.txt:2: expected a time no earlier than the line before"},
        {"1 dance\n", "f.txt:1: expected 'key', 'pointer', 'back' or 'quit' after the time"},
        {"-1 back\n", "f.txt:1: expected a time in seconds"},
    };
    for (const auto& c : cases) {
        try {
            InputScript::Parse(c.text, "f.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputScript::ParseError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0U) << e.what();
        }
    }
}

TEST(CommandLine, ParsesOptionsAndReportsMistakesInOneLine) {
    const CommandLine ok = CommandLine::Parse(
        {"--headless", "--frames", "120", "--screenshot", "out.png", "--level", "1", "3"});
    EXPECT_TRUE(ok.error.empty());
    EXPECT_TRUE(ok.headless);
    EXPECT_EQ(ok.frames, 120);
    EXPECT_EQ(ok.screenshotFile, "out.png");
    EXPECT_EQ(ok.levelPack, 1);
    EXPECT_EQ(ok.levelIndex, 3);
    EXPECT_EQ(CommandLine::Parse({"--headless"}).frames, CommandLine::kDefaultHeadlessFrames);
    EXPECT_FALSE(CommandLine::Parse({}).frames);

    const struct {
        std::vector<std::string> args;
        const char* error;
    } bad[] = {
        {{"--frames", "x"}, "--frames needs a whole number of frames, got 'x'"},
        {{"--frames", "-3"}, "--frames needs a whole number of frames, got '-3'"},
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--level", "1"}, "--level needs a pack and a level number"},
        {{"--bogus"}, "unknown option '--bogus'"},
    };
    for (const auto& c : bad) {
        EXPECT_EQ(CommandLine::Parse(c.args).error, c.error);
    }
}
