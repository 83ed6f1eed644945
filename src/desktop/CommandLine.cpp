#include "desktop/CommandLine.h"

#include <charconv>
#include <limits>

namespace {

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
    width = w;
    height = h;
    return true;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    std::string option;
    const auto need = [&](std::size_t& i, const char* what) -> const std::string* {
        if (i + 1 >= args.size()) {
            cl.error = option + " needs " + what;
            return nullptr;
        }
        return &args[++i];
    };
    for (std::size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
        const std::string& arg = args[i];
        option = arg;
        if (arg == "--help" || arg == "-h") {
            cl.showHelp = true;
        } else if (arg == "--version") {
            cl.showVersion = true;
        } else if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--fullscreen") {
            cl.fullscreen = true;
        } else if (arg == "--verbose") {
            cl.verbose = true;
        } else if (arg == "--frames") {
            if (const std::string* value = need(i, "a number of frames")) {
                long frames = 0;
                if (!ParseWhole(*value, 0L, frames)) {
                    cl.error = "--frames needs a whole number of frames, got '" + *value + "'";
                } else {
                    cl.frames = frames;
                }
            }
        } else if (arg == "--screenshot") {
            if (const std::string* value = need(i, "a PNG file name")) {
                cl.screenshotFile = *value;
            }
        } else if (arg == "--input-script") {
            if (const std::string* value = need(i, "a file name")) {
                cl.inputScriptFile = *value;
            }
        } else if (arg == "--seed") {
            if (const std::string* value = need(i, "a number")) {
                unsigned long long seed = 0;
                if (!ParseWhole(*value, 0ULL, seed) ||
                    seed > std::numeric_limits<std::uint32_t>::max()) {
                    cl.error =
                        "--seed needs a whole number from 0 to 4294967295, got '" + *value + "'";
                } else {
                    cl.seed = static_cast<std::uint32_t>(seed);
                }
            }
        } else if (arg == "--record") {
            if (const std::string* value = need(i, "a file name")) {
                cl.recordFile = *value;
            }
        } else if (arg == "--resources") {
            if (const std::string* value = need(i, "a folder")) {
                cl.resourcesDir = *value;
            }
        } else if (arg == "--data-dir") {
            if (const std::string* value = need(i, "a folder")) {
                cl.dataDir = *value;
            }
        } else if (arg == "--window-size") {
            if (const std::string* value = need(i, "a size such as 1200x900")) {
                if (!ParseSize(*value, cl.windowWidth, cl.windowHeight)) {
                    cl.error =
                        "--window-size needs WIDTHxHEIGHT in pixels, from 640x360 to "
                        "8192x8192, got '" +
                        *value + "'";
                }
            }
        } else if (arg == "--level") {
            const std::string* pack = need(i, "a pack and a level number");
            const std::string* level =
                pack != nullptr ? need(i, "a pack and a level number") : nullptr;
            int p = 0;
            int l = 0;
            if (level != nullptr) {
                if (!ParseWhole(*pack, 0, p) || !ParseWhole(*level, 0, l)) {
                    cl.error = "--level needs two whole numbers (pack and level, from 0), got '" +
                               *pack + " " + *level + "'";
                } else {
                    cl.levelPack = p;
                    cl.levelIndex = l;
                }
            }
        } else {
            cl.error = "unknown option '" + arg + "'";
        }
    }
    return cl;
}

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
           "                           2.00 pointer 800 450 down\n"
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
           "  --help                 show this help and exit\n"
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
