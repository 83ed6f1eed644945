/*
 * Turns the program's arguments into a filled CommandLine, driven by a table with one row per
 * option name. Parse looks a word up in the table, checks that the row's number of values follows
 * and that none is empty, and hands them to the row's function, which converts them and writes the
 * fields. Errors travel back as text: an empty string means the values were taken, anything else
 * ends the loop and lands in the result's error field. Fields set before the error keep their new
 * values, so a caller has to look at error first.
 */
#include "desktop/CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// from_chars takes no leading space or plus sign, and no minus for an unsigned T. The pointer
// check refuses trailing text, so "12a" fails although 12 was read; empty text and a number too
// large for T come back as an error code. out is written only on success.
template <class T>
bool ParseWhole(const std::string& text, T min, T& out) {
    T value{};
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || value < min) {
        return false;
    }
    out = value;
    return true;
}

// "WIDTHxHEIGHT", both whole numbers of pixels between the minimums and the maximum.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first lower-case x: "1200x900" gives 1200 and 900, while "1200x900x2" fails
    // because "900x2" is not a whole number.
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return false;
    }
    int w = 0;
    int h = 0;
    if (!ParseWhole(text.substr(0, cross), CommandLine::kMinimumWindowWidth, w) ||
        !ParseWhole(text.substr(cross + 1), CommandLine::kMinimumWindowHeight, h) ||
        w > CommandLine::kMaximumWindowSide || h > CommandLine::kMaximumWindowSide) {
        return false;
    }
    // Both sides have passed by now, so a refused size leaves the caller's width and height
    // untouched.
    width = w;
    height = h;
    return true;
}

// One option: its name, what its values are (for "needs ..."; null for a flag) and how many, and
// what it does with them; the returned text is the error, empty when the values were taken.
struct Option {
    const char* name;
    const char* needs;
    std::size_t values;
    // A plain function pointer, which lets the table be constexpr; values points at the first word
    // after the option's name.
    std::string (*apply)(CommandLine& cl, const std::string* values);
};

// The field is a template argument, so each flag gets a function that fits Option::apply without
// captured state.
template <bool CommandLine::*Flag>
std::string SetFlag(CommandLine& cl, const std::string* /*values*/) {
    cl.*Flag = true;
    return {};
}

template <std::string CommandLine::*Field>
std::string SetText(CommandLine& cl, const std::string* values) {
    cl.*Field = values[0];
    return {};
}

// Zero passes and stays distinct from no --frames at all, because cl.frames is optional.
std::string SetFrames(CommandLine& cl, const std::string* values) {
    long frames = 0;
    if (!ParseWhole(values[0], 0L, frames)) {
        return "--frames needs a whole number of frames, got '" + values[0] + "'";
    }
    cl.frames = frames;
    return {};
}

std::string SetSeed(CommandLine& cl, const std::string* values) {
    // Wider than the 32-bit seed, so that 4294967296 is parsed and then refused by the range check
    // instead of being wrapped to 0 by the cast.
    unsigned long long seed = 0;
    if (!ParseWhole(values[0], 0ULL, seed) || seed > std::numeric_limits<std::uint32_t>::max()) {
        return "--seed needs a whole number from 0 to 4294967295, got '" + values[0] + "'";
    }
    cl.seed = static_cast<std::uint32_t>(seed);
    return {};
}

std::string SetWindowSize(CommandLine& cl, const std::string* values) {
    if (!ParseSize(values[0], cl.windowWidth, cl.windowHeight)) {
        return "--window-size needs WIDTHxHEIGHT in pixels, from 640x360 to 8192x8192, got '" +
               values[0] + "'";
    }
    return {};
}

std::string SetLevel(CommandLine& cl, const std::string* values) {
    // Read into locals first, so that "--level 2 x" sets neither field. Only the lower bound is
    // checked here, not whether such a level exists.
    int pack = 0;
    int level = 0;
    if (!ParseWhole(values[0], 0, pack) || !ParseWhole(values[1], 0, level)) {
        return "--level needs two whole numbers (pack and level, from 0), got '" + values[0] + " " +
               values[1] + "'";
    }
    cl.levelPack = pack;
    cl.levelIndex = level;
    return {};
}

// The size must match the number of rows: a larger one would add rows with a null name, which
// Parse would compare with a string.
constexpr std::array<Option, 15> kOptions{{
    {"--help", nullptr, 0, &SetFlag<&CommandLine::showHelp>},
    {"-h", nullptr, 0, &SetFlag<&CommandLine::showHelp>},
    {"--version", nullptr, 0, &SetFlag<&CommandLine::showVersion>},
    {"--headless", nullptr, 0, &SetFlag<&CommandLine::headless>},
    {"--fullscreen", nullptr, 0, &SetFlag<&CommandLine::fullscreen>},
    {"--verbose", nullptr, 0, &SetFlag<&CommandLine::verbose>},
    {"--frames", "a number of frames", 1, &SetFrames},
    {"--screenshot", "a PNG file name", 1, &SetText<&CommandLine::screenshotFile>},
    {"--input-script", "a file name", 1, &SetText<&CommandLine::inputScriptFile>},
    {"--seed", "a number", 1, &SetSeed},
    {"--record", "a file name", 1, &SetText<&CommandLine::recordFile>},
    {"--resources", "a folder", 1, &SetText<&CommandLine::resourcesDir>},
    {"--data-dir", "a folder", 1, &SetText<&CommandLine::dataDir>},
    {"--window-size", "a size such as 1200x900", 1, &SetWindowSize},
    {"--level", "a pack and a level number", 2, &SetLevel},
}};

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
        const auto* option = std::find_if(kOptions.begin(), kOptions.end(),
                                          [&](const Option& o) { return args[i] == o.name; });
        // The sum below is the index of the option's last value: with --level at 0, three
        // arguments pass (0 + 2 < 3) and two do not. For a flag it is i itself, so neither value
        // check can fail and its null needs is never read.
        if (option == kOptions.end()) {
            cl.error = "unknown option '" + args[i] + "'";
        } else if (i + option->values >= args.size()) {
            cl.error = args[i] + " needs " + option->needs;
        } else if (std::any_of(args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                               args.begin() + static_cast<std::ptrdiff_t>(i + option->values) + 1,
                               [](const std::string& value) { return value.empty(); })) {
            // An unset variable in a script ("--data-dir $D") must not pass for no option.
            cl.error = args[i] + " needs " + option->needs + ", got an empty value";
        } else {
            cl.error = option->apply(cl, args.data() + i + 1);
            // Steps over the values so that they are not looked up as options; the loop's own ++i
            // steps over the name.
            i += option->values;
        }
    }
    return cl;
}

// The limits and defaults in this text, like those in the error messages above, are written out by
// hand, so a change to the constants in the header has to be repeated here.
std::string CommandLine::Usage() {
    return "Usage: meadowdash [options]\n"
           "\n"
           "Options:\n"
           "  --headless             run without a window (software rendering, no sound)\n"
           "  --frames N             run N frames, then exit (headless: fixed 1/60 s steps;\n"
           "                         unless given, until the input script's last event,\n"
           "                         or 120 frames without a script)\n"
           "  --screenshot FILE.png  write the last frame drawn as a PNG\n"
           "  --input-script FILE    replay timed input, lines such as:\n"
           "                           1.50 key right down\n"
           "                           2.00 pointer 800 450 down   (down, up or move)\n"
           "                           2.50 stick 0.5 -1\n"
           "                           3.00 focus lost\n"
           "                           4.0 quit\n"
           "                         and one 'seed N' line before the events\n"
           "  --seed N               seed the game's random draws (0 to 4294967295); overrides\n"
           "                         the input script's seed; unless given, a fresh one\n"
           "  --record FILE          when the run ends, write an input script (seed included)\n"
           "                         that replays it frame for frame with --input-script;\n"
           "                         play then takes fixed 1/60 s steps, as in replays\n"
           "  --level PACK LEVEL     open straight onto a level's board (from 0)\n"
           "  --resources DIR        read levels and languages from DIR\n"
           "  --data-dir DIR         keep saved progress in DIR\n"
           "  --window-size WxH      open the window (headless: draw the frames) at W x H\n"
           "                         pixels, e.g. 1200x900 for 4:3 (default 1600x900)\n"
           "  --fullscreen           start in fullscreen (F11 toggles)\n"
           "  --verbose              print information lines too, not only warnings and errors\n"
           "  --help, -h             show this help and exit\n"
           "  --version              show the version and exit\n"
           "\n"
           "Controls: arrow keys, WASD, a gamepad stick or the on-screen joystick steer;\n"
           "Escape or the gamepad's Back goes back; F11 toggles fullscreen.\n"
           "\n"
           "Exit status: 0 when the run ends normally, 1 when the game cannot start or the\n"
           "screenshot or the recording cannot be written, 2 for bad options or input files,\n"
           "128 + the signal's number after SIGINT (130) or SIGTERM (143): they end the run at\n"
           "the next frame, with progress saved (and the recording written).\n";
}
