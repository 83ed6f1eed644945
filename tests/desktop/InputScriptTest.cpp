/*
 * Feeds literal text to the input script parser and literal arguments to the command line parser,
 * and compares what each hands back. A script goes through InputScript::Parse, and the result is
 * read as timed events plus optional seed, day, language and saved entries. Refused script text
 * arrives as a thrown ParseError, so those cases share one helper that matches the start of the
 * message. The command line parser returns its mistakes in an error field instead, which is
 * compared whole. Most tests are tables of cases, so a new rule of either parser usually means a
 * new row.
 */
#include <gtest/gtest.h>

#include "desktop/CommandLine.h"
#include "desktop/InputScript.h"
#include "engine/PreferenceStore.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

// Each case's text, read as a script of file "f.txt", is refused with a message that starts
// with the case's message.
void ExpectRefused(const auto& cases) {
    // The element type is left open because the tables differ: some hold the message as a C
    // string, others as a std::string. An element only needs a text and a message.
    for (const auto& c : cases) {
        try {
            InputScript::Parse(c.text, "f.txt");
            // This does not end the test, so the remaining cases still run. The text is cut to 40
            // characters because one case is more than a million newlines long.
            ADD_FAILURE() << "accepted: " << std::string(c.text).substr(0, 40);
        } catch (const InputScript::ParseError& e) {
            // Searching backwards from position 0 can only match at the very start, so the result
            // is 0 for a prefix and npos otherwise. A case may therefore stop before the part that
            // quotes the offending line, but an empty message would match everything.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0U) << e.what();
        }
    }
}

}  // namespace

// Covers the line forms together: comment and blank lines yield no event, and a line may end in a
// carriage return as well as a newline.
TEST(InputScript, ReadsEveryKindOfLineAndHandsThemOutByTime) {
    // Not const, because Take moves the script forward as it hands events out.
    InputScript script = InputScript::Parse(
        "# steer right then click\n"
        "\n"
        "0.50 key right down\r\n"
        "1.5 key right up\n"
        "2.00 pointer 800 450 down\n"
        "2.00 pointer 800 450 up\n"
        "3 back\n"
        "3.5 pad dpup down\n"
        "3.6 focus lost\n"
        "3.7 stick -1 0.25\n"
        "4 quit\n",
        "demo.txt");
    // Eleven lines less the comment and the blank one leave nine events. It has to be an ASSERT,
    // since the checks below index up to 7 and would read past the end of a shorter list.
    ASSERT_EQ(script.Events().size(), 9U);
    EXPECT_EQ(script.Events()[7].kind, InputScript::Event::Kind::Stick);
    EXPECT_EQ(script.Events()[7].position, engine::Vector2(-1.0F, 0.25F));
    EXPECT_EQ(script.Events()[6].kind, InputScript::Event::Kind::Focus);
    // Focus has no field of its own here: 'lost' is read back as down being false.
    EXPECT_FALSE(script.Events()[6].down);
    EXPECT_EQ(script.Events()[5].kind, InputScript::Event::Kind::Pad);
    EXPECT_EQ(script.Events()[5].key, "dpup");
    EXPECT_TRUE(script.Events()[5].down);
    EXPECT_EQ(script.Events()[0].key, "right");
    EXPECT_TRUE(script.Events()[0].down);
    EXPECT_EQ(script.Events()[2].position, engine::Vector2(800, 450));
    EXPECT_EQ(script.Events()[0].line, 3);
    EXPECT_TRUE(script.Take(0.4).empty());
    // The bound is inclusive: 0.5, 1.5 and both events at 2.00 are due at 2.0. Those four are used
    // up, so the next call returns only the five from 3 to 4, and then the script is finished.
    EXPECT_EQ(script.Take(2.0).size(), 4U);
    EXPECT_EQ(script.Take(10.0).size(), 5U);
    EXPECT_TRUE(script.Finished());
}

TEST(InputScript, BadLineNamesFileLineAndWhatWasExpected) {
    // Each row breaks one rule, and the number after the file name is the line at fault, so a
    // leading newline moves it to 2. The rows also fix which check answers first: '-inf' is
    // reported as not finite rather than as negative, while '1e400', too large for a double, is
    // reported as no time at all. An event after 'quit' is refused even though its time is later.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"abc key left down\n", "f.txt:1: expected a time in seconds"},
        {"1 key left sideways\n", "f.txt:1: expected '<time> key <name> <down|up|repeat>'"},
        // Every key a script takes is named, so a key the message leaves out is refused.
        {"1 key f13 down\n",
         "f.txt:1: expected '<time> key <name> <down|up|repeat>' with name "
         "one of left right up down escape back space return enter tab "
         "backspace insert delete home end pageup pagedown shift ctrl alt, "
         "a to z, 0 to 9, f1 to f12, got"},
        {"1 key jump down\n", "f.txt:1: expected '<time> key"},
        {"\n1 pointer 10 down\n", "f.txt:2: expected '<time> pointer <x> <y> <down|up|move>'"},
        {"2 back\n1 back\n", "f.txt:2: expected a time no earlier than the line before"},
        {"1 dance\n",
         "f.txt:1: expected 'key', 'pad', 'pointer', 'stick', 'focus', 'back' or 'quit' after the "
         "time"},
        {"1 pad y down\n", "f.txt:1: expected '<time> pad <a|b|x|back|start|dpup|dpdown|dpleft|"},
        {"1 pad a\n", "f.txt:1: expected '<time> pad"},
        {"1 stick 0.5\n", "f.txt:1: expected '<time> stick <x> <y>' with x and y between -1 and 1"},
        {"1 stick 1.01 0\n", "f.txt:1: expected '<time> stick <x> <y>'"},
        {"1 stick 0 nan\n", "f.txt:1: expected '<time> stick <x> <y>'"},
        {"1 stick 0 -inf\n", "f.txt:1: expected '<time> stick <x> <y>'"},
        {"1 stick 0 0 0\n", "f.txt:1: expected '<time> stick <x> <y>'"},
        {"1 focus\n", "f.txt:1: expected '<time> focus <lost|gained>'"},
        {"1 focus away\n", "f.txt:1: expected '<time> focus <lost|gained>'"},
        {"1 focus gained now\n", "f.txt:1: expected '<time> focus <lost|gained>'"},
        {"1 pad dpup held\n", "f.txt:1: expected '<time> pad"},
        {"-1 back\n", "f.txt:1: expected a time of 0 seconds or more"},
        // A time that never compares as due would hold back every later event for good.
        {"nan back\n", "f.txt:1: expected a finite time in seconds"},
        {"0.5 back\ninf back\n", "f.txt:2: expected a finite time in seconds"},
        {"-inf back\n", "f.txt:1: expected a finite time in seconds"},
        {"1e400 back\n", "f.txt:1: expected a time in seconds"},
        {"86401 back\n", "f.txt:1: expected a time of at most 86400 seconds"},
        {"1 pointer nan 10 down\n", "f.txt:1: expected '<time> pointer <x> <y> <down|up|move>'"},
        {"1 pointer 10 1e6 down\n", "f.txt:1: expected '<time> pointer <x> <y> <down|up|move>'"},
        {"1 quit\n2 back\n", "f.txt:2: expected nothing after the 'quit' on line 1"},
        {"1 back\n" + std::string(InputScript::kMaxLineLength + 1, '#') + "\n",
         "f.txt:2: the line is longer than 512 characters"},
        {std::string(InputScript::kMaxBytes + 1, '\n'), "f.txt: is larger than 1048576 bytes"},
    };
    ExpectRefused(cases);
}

TEST(InputScript, OneSeedLineBeforeTheEventsSetsTheSeed) {
    // A script without a seed line must stay distinguishable from one with seed 0, hence the
    // optional. Extra spaces around the number and leading zeros are accepted, and a script may
    // hold a seed and no events.
    const struct {
        std::string text;
        std::optional<std::uint32_t> seed;
    } good[] = {
        {"1 back\n", std::nullopt},
        {"seed 0\n1 back\n", 0U},
        {"# recorded\n\n  seed   42  \r\n0.5 key down repeat\n", 42U},
        {"seed 4294967295\n", 4294967295U},
        {"seed 007\n", 7U},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(c.text);
        const InputScript script = InputScript::Parse(c.text, "f.txt");
        EXPECT_EQ(script.Seed(), c.seed);
        // The expected count is worked out from the text: each good case holds at most one event,
        // spelled with either 'back' or 'repeat', so finding one of these words means 1 and
        // finding neither means 0.
        EXPECT_EQ(script.Events().size(), c.text.find("back") != std::string::npos ||
                                                  c.text.find("repeat") != std::string::npos
                                              ? 1U
                                              : 0U);
    }
    // A repeated key press is also a press: both flags are set, so code that looks only at down
    // still sees the key held.
    const InputScript repeated = InputScript::Parse("seed 1\n0.5 key down repeat\n", "f.txt");
    EXPECT_TRUE(repeated.Events()[0].repeat);
    EXPECT_TRUE(repeated.Events()[0].down);

    const char* const number =
        "f.txt:1: expected 'seed <N>' with N a whole number from 0 to 4294967295";
    // Only plain digits count, so a sign, a fraction, a hex prefix or trailing letters are
    // refused, and 4294967296 is one more than 32 bits hold. The line named in brackets is the
    // earlier seed line or the first event, whichever the new line conflicts with. After a time,
    // 'seed' is just an unknown event word.
    const struct {
        std::string text;
        std::string message;
    } bad[] = {
        {"seed\n", number},
        {"seed -1\n", number},
        {"seed +3\n", number},
        {"seed 4294967296\n", number},
        {"seed 99999999999999999999999\n", number},
        {"seed 1.5\n", number},
        {"seed 0x10\n", number},
        {"seed 12abc\n", number},
        {"seed 1 2\n", number},
        {"seed 1\nseed 1\n", "f.txt:2: expected one 'seed' line only (the first is line 1)"},
        {"\n0.5 back\nseed 3\n",
         "f.txt:3: expected the 'seed' line before every event (the first is line 2)"},
        {"1 seed 3\n",
         "f.txt:1: expected 'key', 'pad', 'pointer', 'stick', 'focus', 'back' or 'quit'"},
    };
    ExpectRefused(bad);
}

TEST(InputScript, OneDayLineBeforeTheEventsSetsTheDailyLevelsDay) {
    EXPECT_EQ(InputScript::Parse("1 back\n", "f.txt").Day(), std::nullopt);
    // A seed line and a day line can stand in the same script, and reading one does not disturb
    // the other.
    EXPECT_EQ(InputScript::Parse("seed 3\nday 20820\n1 back\n", "f.txt").Day(), 20820);
    EXPECT_EQ(InputScript::Parse("day 0\n", "f.txt").Day(), 0);
    EXPECT_EQ(InputScript::Parse("day 2932896\n", "f.txt").Day(), 2932896);

    // The largest accepted day is checked above, and 2932897 below is the first one refused, so
    // both sides of the limit are held. A changed limit has to be changed here too.
    const char* const number =
        "f.txt:1: expected 'day <N>' with N a whole number from 0 to 2932896";
    const struct {
        std::string text;
        std::string message;
    } bad[] = {
        {"day\n", number},
        {"day -1\n", number},
        {"day 2932897\n", number},
        {"day 99999999999999999999999\n", number},
        {"day 1.5\n", number},
        {"day 1 2\n", number},
        {"day 1\nday 1\n", "f.txt:2: expected one 'day' line only (the first is line 1)"},
        {"0.5 back\nday 3\n",
         "f.txt:2: expected the 'day' line before every event (the first is line 1)"},
    };
    ExpectRefused(bad);
}

TEST(InputScript, LanguageAndSavedLinesCarryWhatTheSessionStartedFrom) {
    using Entries = engine::PreferenceStore::ValueMap;
    // 'saved 0' gives an empty map, whereas a script with no saved line gives no map at all. In
    // the long case a '#' inside a line is part of the key and only a line that starts with one is
    // a comment, which may stand between pref lines. A text entry without a value is the empty
    // text, and other header lines may follow the block.
    const struct {
        std::string text;
        std::optional<Entries> saved;
    } good[] = {
        {"1 back\n", std::nullopt},
        {"seed 3\nsaved 0\n1 back\n", Entries{}},
        {"saved 4\npref int #@$X2XZZAA 1294871\npref float setting_volume -0.25\n"
         "pref text setting_language Portugu%C3%AAs\n# kept as written\n"
         "pref text a%20key%25\r\nseed 9\n",
         Entries{{"#@$X2XZZAA", 1294871},
                 {"setting_volume", -0.25F},
                 {"setting_language", std::string("Portugu\xC3\xAAs")},
                 {"a key%", std::string()}}},
        {"saved 1\npref int k -2147483648\n", Entries{{"k", std::numeric_limits<int>::min()}}},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(InputScript::Parse(c.text, "f.txt").Saved(), c.saved);
    }
    // The two header lines are accepted in either order, and 'Unknown' is a language name like the
    // others, not an error.
    EXPECT_EQ(InputScript::Parse("language German\nsaved 0\n", "f").Language(),
              engine::SystemLanguage::German);
    EXPECT_EQ(InputScript::Parse("saved 0\nlanguage Unknown\n", "f").Language(),
              engine::SystemLanguage::Unknown);
    // Whatever a key or text holds, its escaped form is one word that reads back the same.
    const std::string bytes = std::string("a b%\t\x7f\xff#\n", 10);
    // The space, percent sign, control characters and bytes 7F and FF become two hex digits in
    // capitals, while letters and '#' stay. A '#' can stay because an escaped word follows 'pref'
    // and a type, so it never starts the line.
    EXPECT_EQ(InputScript::Escape(bytes), "a%20b%25%09%7F%FF#%0A%00");
    // The same escaped word serves as key and as value, so one line checks that both positions
    // decode to the original ten bytes.
    const std::string line = "saved 1\npref text " + InputScript::Escape(bytes) + " " +
                             InputScript::Escape(bytes) + "\n";
    EXPECT_EQ(InputScript::Parse(line, "f").Saved(), (Entries{{bytes, bytes}}));

    // One byte over each limit. The lines they go into still stay far below the 512 characters a
    // line may have, so it is the key or value check that answers and not the line length check.
    const std::string longKey(InputScript::kMaxSavedKeyBytes + 1, 'k');
    const std::string longText(InputScript::kMaxSavedTextBytes + 1, 't');
    // Where a count is wrong, the line at fault depends on the direction: a surplus pref line is
    // named itself, while a shortage is reported at the 'saved' line. An event ends the block, so
    // 'saved 1' followed by '1 back' counts 0 pref lines. Values must fit their type: 2147483648
    // is one past the int range and 1e39 is past the float range. An escape needs two hex digits,
    // and language names are case-sensitive.
    const struct {
        std::string text;
        std::string message;
    } bad[] = {
        {"saved\n", "f.txt:1: expected 'saved <N>' with N a whole number from 0 to 1024"},
        {"saved 1025\n", "f.txt:1: expected 'saved <N>' with N a whole number from 0 to 1024"},
        {"saved -1\n", "f.txt:1: expected 'saved <N>'"},
        {"saved 0\nsaved 0\n", "f.txt:2: expected one 'saved' line only (the first is line 1)"},
        {"pref int k 1\n", "f.txt:1: expected a 'saved <N>' line before the first 'pref' line"},
        {"1 back\nsaved 0\n",
         "f.txt:2: expected the 'saved' lines before every event (the first is line 1)"},
        {"saved 1\n1 back\npref int k 1\n", "f.txt:1: 'saved 1' is followed by 0 'pref' lines"},
        {"saved 2\npref int k 1\n", "f.txt:1: 'saved 2' is followed by 1 'pref' lines, not 2"},
        {"saved 1\npref int k 1\npref int j 1\n",
         "f.txt:3: expected no more than the 1 'pref' lines that 'saved' on line 1 announced"},
        {"saved 2\npref int k 1\npref text k\n",
         "f.txt:3: expected one 'pref' line per key (the first for this key is line 2)"},
        {"saved 1\npref bool k 1\n", "f.txt:2: expected 'pref <int|float|text> <key> <value>'"},
        {"saved 1\npref int k\n", "f.txt:2: expected 'pref <int|float|text> <key> <value>'"},
        {"saved 1\npref text k a b\n", "f.txt:2: expected 'pref <int|float|text> <key>"},
        {"saved 1\npref int k 2147483648\n", "f.txt:2: expected 'pref int <key> <value>'"},
        {"saved 1\npref int k 1.5\n", "f.txt:2: expected 'pref int <key> <value>'"},
        {"saved 1\npref float k nan\n", "f.txt:2: expected 'pref float <key> <value>'"},
        {"saved 1\npref float k 1e39\n", "f.txt:2: expected 'pref float <key> <value>'"},
        {"saved 1\npref int k%4 1\n", "f.txt:2: expected a percent-encoded key of 1 to 64"},
        {"saved 1\npref int k%zz 1\n", "f.txt:2: expected a percent-encoded key"},
        {"saved 1\npref int " + longKey + " 1\n", "f.txt:2: expected a percent-encoded key"},
        {"saved 1\npref text k " + longText + "\n",
         "f.txt:2: expected 'pref text <key> [<value>]' with a percent-encoded value of at most "
         "64 bytes"},
        {"saved 1\npref text k %\n", "f.txt:2: expected 'pref text <key> [<value>]'"},
        {"language Klingon\n",
         "f.txt:1: expected 'language <name>' with the name of a device language"},
        {"language german\n", "f.txt:1: expected 'language <name>'"},
        {"language\n", "f.txt:1: expected 'language <name>'"},
        {"language English\nlanguage German\n",
         "f.txt:2: expected one 'language' line only (the first is line 1)"},
        {"1 back\nlanguage German\n",
         "f.txt:2: expected the 'language' lines before every event (the first is line 1)"},
    };
    ExpectRefused(bad);
}

TEST(InputScript, ErrorsShowTheLineOnOneLine) {
    try {
        // The text carries an escape character, which a terminal would act on if the message
        // repeated it unchanged.
        InputScript::Parse("1 key left\x1b[2J\n", "f.txt");
        FAIL() << "accepted a line with a terminal escape";
    } catch (const InputScript::ParseError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.find('\n'), std::string::npos);
        // The control character becomes one '?', while the printable rest of the sequence stays,
        // so the reader can still recognise the line.
        EXPECT_TRUE(message.ends_with(", got '1 key left?[2J'")) << message;
    }
}

TEST(InputScript, AcceptsTheLimitsThemselves) {
    // '1 back' takes 6 characters, so the padding brings the line to exactly kMaxLineLength. The
    // trailing spaces count towards the length but do not change the event.
    const std::string longest = "1 back" + std::string(InputScript::kMaxLineLength - 6, ' ');
    const InputScript script =
        InputScript::Parse("0 pointer -100000 100000 move\n" + longest + "\n86400 quit\n", "f");
    // Pointer coordinates of 100000 either way, the longest line and the latest time all pass
    // together. The size check comes first because the next line indexes the last event.
    ASSERT_EQ(script.Events().size(), 3U);
    EXPECT_EQ(script.Events()[2].time, InputScript::kMaxSeconds);
}

TEST(CommandLine, ParsesOptionsAndReportsMistakesInOneLine) {
    // '--level' takes two values, the pack and then the level, whereas the other options here take
    // one or none.
    const CommandLine ok = CommandLine::Parse(
        {"--headless", "--frames", "120", "--screenshot", "out.png", "--level", "1", "3"});
    EXPECT_TRUE(ok.error.empty());
    EXPECT_TRUE(ok.headless);
    EXPECT_EQ(ok.frames, 120);
    EXPECT_EQ(ok.screenshotFile, "out.png");
    EXPECT_EQ(ok.levelPack, 1);
    EXPECT_EQ(ok.levelIndex, 3);
    // The run decides a headless run's length from the input script, if any.
    EXPECT_FALSE(CommandLine::Parse({"--headless"}).frames);
    EXPECT_FALSE(CommandLine::Parse({}).verbose);
    EXPECT_TRUE(CommandLine::Parse({"--verbose"}).verbose);
    const CommandLine sized = CommandLine::Parse({"--window-size", "1200x900"});
    EXPECT_TRUE(sized.error.empty());
    EXPECT_EQ(sized.windowWidth, 1200);
    EXPECT_EQ(sized.windowHeight, 900);
    // Without the option the width has a default, so unlike frames and seed it cannot tell whether
    // the option was given.
    EXPECT_EQ(CommandLine::Parse({}).windowWidth, 1600);
    EXPECT_FALSE(CommandLine::Parse({}).seed);
    // Seed 0 is a real seed: it must come back as a value, not as if no seed had been given.
    EXPECT_EQ(CommandLine::Parse({"--seed", "0"}).seed, 0U);
    EXPECT_EQ(CommandLine::Parse({"--seed", "4294967295"}).seed, 4294967295U);
    EXPECT_EQ(CommandLine::Parse({"--record", "run.txt"}).recordFile, "run.txt");
    EXPECT_TRUE(CommandLine::Parse({"-h"}).showHelp);
    EXPECT_NE(CommandLine::Usage().find("--help, -h"), std::string::npos);

    // A missing value and a malformed one are told apart: '--frames' alone asks for a number,
    // while '--frames x' also quotes what it got. For the window size either side can be at fault:
    // 320 is below the least width of 640, and 9000 is above the greatest height of 8192.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } bad[] = {
        {{"--frames", "x"}, "--frames needs a whole number of frames, got 'x'"},
        {{"--frames", "-3"}, "--frames needs a whole number of frames, got '-3'"},
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--level", "1"}, "--level needs a pack and a level number"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seed"}, "--seed needs a number"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, got '-1'"},
        {{"--seed", "4294967296"},
         "--seed needs a whole number from 0 to 4294967295, got '4294967296'"},
        {{"--seed", "7x"}, "--seed needs a whole number from 0 to 4294967295, got '7x'"},
        {{"--record"}, "--record needs a file name"},
        {{"--window-size"}, "--window-size needs a size such as 1200x900"},
        {{"--window-size", "1200"},
         "--window-size needs WIDTHxHEIGHT in pixels, from 640x360 to 8192x8192, got '1200'"},
        {{"--window-size", "320x900"},
         "--window-size needs WIDTHxHEIGHT in pixels, from 640x360 to 8192x8192, got '320x900'"},
        {{"--window-size", "1200x9000"},
         "--window-size needs WIDTHxHEIGHT in pixels, from 640x360 to 8192x8192, got "
         "'1200x9000'"},
        // An unset variable ("--data-dir $D") is a mistake, not a missing option.
        {{"--data-dir", ""}, "--data-dir needs a folder, got an empty value"},
        {{"--resources", ""}, "--resources needs a folder, got an empty value"},
        {{"--screenshot", ""}, "--screenshot needs a PNG file name, got an empty value"},
        {{"--record", ""}, "--record needs a file name, got an empty value"},
        {{"--input-script", ""}, "--input-script needs a file name, got an empty value"},
        {{"--level", "1", ""}, "--level needs a pack and a level number, got an empty value"},
    };
    for (const auto& c : bad) {
        // The whole text is compared, unlike the script errors, so any change of wording in the
        // parser has to be repeated in the table.
        EXPECT_EQ(CommandLine::Parse(c.args).error, c.error);
    }
}
