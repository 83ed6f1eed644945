/*
 * Turns a command line into a job on level files or pictures and gives back an exit code. Run
 * parses the words, checks how many operands the command got and passes them to that command's
 * function, which reads its input, calls the reader, printer, renderer, writer or validator and
 * reports as text. Those functions index the operands without counting them, so the check in Run
 * has to come first. Nothing is kept between calls: the parsed options travel in Parsed, and the
 * art arrives through the callbacks in Options.
 */
#include "tools/LevelTool.h"

#include <charconv>
#include <exception>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "board/LevelLoader.h"
#include "engine/Png.h"
#include "engine/Resources.h"
#include "tools/LevelMapReader.h"
#include "tools/LevelPrinter.h"
#include "tools/LevelRenderer.h"
#include "tools/LevelValidator.h"
#include "tools/LevelWriter.h"

namespace {

constexpr std::string_view kUsage =
    "usage: meadowdash-levels [--resources DIR] COMMAND ...\n"
    "  validate [--verbose] [FILE...]   check level files (default: every shipped level)\n"
    "  print FILE                       show a level as a text map\n"
    "  render [--cell PX] FILE OUT.png  draw a level with the game's art\n"
    "  generate MAP OUT.xml             write a level file from a text map and check it\n"
    "  normalise FILE...                rewrite level files in the shipped layout\n"
    "  icon SIZE OUT.png                write the game's icon, SIZE x SIZE pixels\n";

// The split command line. The first positional word is the command, the rest are its operands. An
// empty optional means the option was not given, which is different from a given value of 0. An
// option the chosen command does not read is accepted and has no effect.
struct Parsed {
    std::optional<std::filesystem::path> resources;
    bool verbose = false;
    std::optional<int> cellPixels;
    std::vector<std::string> positional;
};

// The whole text must be one decimal int. "64" gives 64, "64px" fails because parsing stops before
// the end, and a number too big for int fails through the error code. A minus sign is accepted, so
// range checks are left to whoever uses the value.
std::optional<int> ParseCount(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Options may stand anywhere; "--" ends them.
std::optional<Parsed> ParseArgs(const std::vector<std::string>& args, std::ostream& err) {
    Parsed parsed;
    bool optionsDone = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A word with a single dash, such as "-x", counts as positional. After "--" even words
        // that start with two dashes do, including a second "--".
        if (optionsDone || !arg.starts_with("--")) {
            parsed.positional.push_back(arg);
        } else if (arg == "--") {
            optionsDone = true;
        } else if (arg == "--verbose") {
            parsed.verbose = true;
        } else if (arg == "--resources" || arg == "--cell") {
            if (i + 1 == args.size()) {
                err << arg << " needs a value\n";
                return std::nullopt;
            }
            // Takes the next word as the value whatever it looks like and moves i past it, so
            // "--resources --verbose" names a folder called "--verbose" and does not turn verbose
            // on.
            const std::string& value = args[++i];
            if (arg == "--resources") {
                parsed.resources = value;
            } else if (!(parsed.cellPixels = ParseCount(value))) {
                err << "--cell needs a whole number of pixels, not '" << value << "'\n";
                return std::nullopt;
            }
        } else {
            err << "unknown option " << arg << "\n";
            return std::nullopt;
        }
    }
    return parsed;
}

// Binary mode keeps line endings as they are on disk, which Normalise relies on when it compares
// bytes. An empty file gives an empty string; nullopt means only that the file could not be
// opened.
std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The level in a file, or nullopt after telling err why not.
std::optional<LevelController::Level> ReadLevel(const std::string& file, std::ostream& err) {
    const std::optional<std::string> text = ReadText(file);
    if (!text) {
        err << file << ": cannot be opened\n";
        return std::nullopt;
    }
    try {
        // The file name goes along with the text. Only LoadError is turned into a message here;
        // other exceptions pass through to the caller.
        return LevelLoader::ParseLevel(*text, file);
    } catch (const LevelLoader::LoadError& error) {
        err << file << ": " << error.what() << "\n";
        return std::nullopt;
    }
}

std::string Seconds(float seconds) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(1);
    text << seconds;
    return text.str();
}

// The times are printed only when the check worked them out, since reading an empty optional would
// be undefined.
void ReportOk(const std::string& name, const LevelValidator::Report& report, std::ostream& out) {
    out << name << ": ok";
    if (report.routeSeconds && report.neededSeconds) {
        out << ", route " << Seconds(*report.routeSeconds) << " s, needs "
            << Seconds(*report.neededSeconds) << " s, limit " << Seconds(report.timeLimit) << " s";
    }
    out << "\n";
}

int Validate(const Parsed& parsed, const LevelTool::Options& options, std::ostream& out,
             std::ostream& err) {
    // Pairs the path to open with the name to print. Files named on the command line use the same
    // text for both, shipped ones the short form "Levels/" plus the file name.
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    for (std::size_t i = 1; i < parsed.positional.size(); ++i) {
        files.emplace_back(parsed.positional[i], parsed.positional[i]);
    }
    // Reached with no operands. An empty folder is a failure, so that a wrong --resources cannot
    // end in "0 levels checked, no problems".
    if (files.empty()) {
        const std::filesystem::path root =
            engine::Resources::FindRoot(options.executable, parsed.resources);
        if (root.empty()) {
            err << "no resource folder found: give --resources DIR\n";
            return LevelTool::kExitFailed;
        }
        for (const std::filesystem::path& path : LevelValidator::ShippedLevels(root)) {
            files.emplace_back(path, "Levels/" + path.filename().string());
        }
        if (files.empty()) {
            err << "no level files under " << (root / "Levels").string() << "\n";
            return LevelTool::kExitFailed;
        }
    }
    int problems = 0;
    int failedFiles = 0;
    for (const auto& [path, name] : files) {
        const LevelValidator::Report report = LevelValidator::CheckFile(path, name);
        for (const std::string& problem : report.problems) {
            out << problem << "\n";
        }
        problems += static_cast<int>(report.problems.size());
        // A file counts once however many problems it has: two files with 3 and 0 problems end as
        // "3 problems in 1 of 2 levels".
        failedFiles += report.Ok() ? 0 : 1;
        if (report.Ok() && parsed.verbose) {
            ReportOk(name, report, out);
        }
    }
    // A report is Ok exactly when its problem list is empty, so a zero total also means that no
    // file failed.
    if (problems == 0) {
        out << files.size() << (files.size() == 1 ? " level" : " levels")
            << " checked, no problems\n";
        return LevelTool::kExitOk;
    }
    out << problems << (problems == 1 ? " problem" : " problems") << " in " << failedFiles << " of "
        << files.size() << (files.size() == 1 ? " level" : " levels") << "\n";
    return LevelTool::kExitFailed;
}

int Print(const Parsed& parsed, std::ostream& out, std::ostream& err) {
    const std::string& file = parsed.positional[1];
    const auto level = ReadLevel(file, err);
    if (!level) {
        return LevelTool::kExitFailed;
    }
    out << LevelPrinter::Print(*level, std::filesystem::path(file).filename().string());
    return LevelTool::kExitOk;
}

int Render(const Parsed& parsed, const LevelTool::Options& options, std::ostream& out,
           std::ostream& err) {
    const std::string& file = parsed.positional[1];
    const std::string& picture = parsed.positional[2];
    // Tests that the callback is set before calling it, because calling an empty std::function
    // throws. The sprites must be registered before LevelRenderer::Render looks them up by name.
    if (!options.registerArt || !options.registerArt()) {
        err << "render needs the game's art, which this build of the tool lacks (build it with "
               "the desktop front end)\n";
        return LevelTool::kExitFailed;
    }
    const auto level = ReadLevel(file, err);
    if (!level) {
        return LevelTool::kExitFailed;
    }
    // Covers drawing and writing alike, so a bad cell size or a missing sprite ends as one line
    // under the level's name and kExitFailed.
    try {
        const engine::Texture2D texture = LevelRenderer::Render(
            *level, parsed.cellPixels.value_or(LevelRenderer::kDefaultCellPixels));
        if (!engine::Png::WriteFile(picture, texture)) {
            err << picture << ": cannot be written\n";
            return LevelTool::kExitFailed;
        }
        out << "Wrote " << picture << " (" << texture.Width() << " x " << texture.Height() << ")\n";
    } catch (const std::exception& error) {
        err << file << ": " << error.what() << "\n";
        return LevelTool::kExitFailed;
    }
    return LevelTool::kExitOk;
}

int Generate(const Parsed& parsed, std::ostream& out, std::ostream& err) {
    const std::string& map = parsed.positional[1];
    const std::string& file = parsed.positional[2];
    const std::optional<std::string> text = ReadText(map);
    if (!text) {
        err << map << ": cannot be opened\n";
        return LevelTool::kExitFailed;
    }
    try {
        const LevelController::Level level = LevelMapReader::Read(*text, map);
        // The level is written before it is checked, and the check reads the new file back, so it
        // covers what was really written. When problems are found the file stays on disk and the
        // exit code is kExitFailed.
        LevelWriter::WriteFile(file, level);
        const LevelValidator::Report report = LevelValidator::CheckFile(file, file);
        for (const std::string& problem : report.problems) {
            out << problem << "\n";
        }
        if (!report.Ok()) {
            return LevelTool::kExitFailed;
        }
        ReportOk(file, report, out);
    } catch (const std::exception& error) {
        err << error.what() << "\n";
        return LevelTool::kExitFailed;
    }
    return LevelTool::kExitOk;
}

int Normalise(const Parsed& parsed, std::ostream& out, std::ostream& err) {
    int result = LevelTool::kExitOk;
    for (std::size_t i = 1; i < parsed.positional.size(); ++i) {
        const std::string& file = parsed.positional[i];
        const auto level = ReadLevel(file, err);
        if (!level) {
            // One bad file does not stop the others. The result is never set back to kExitOk, so a
            // single failure decides the exit code of the whole run.
            result = LevelTool::kExitFailed;
            continue;
        }
        const std::string text = LevelWriter::Write(*level);
        // A file that already holds exactly these bytes is left untouched and gets no message, so
        // a second run over the same files writes nothing. If the file can no longer be read, the
        // empty optional differs from the text and the write is tried.
        if (ReadText(file) == text) {
            continue;
        }
        try {
            LevelWriter::WriteFile(file, *level);
            out << "Rewrote " << file << "\n";
        } catch (const std::exception& error) {
            err << error.what() << "\n";
            result = LevelTool::kExitFailed;
        }
    }
    return result;
}

int Icon(const Parsed& parsed, const LevelTool::Options& options, std::ostream& out,
         std::ostream& err) {
    const std::string& size = parsed.positional[1];
    const std::string& picture = parsed.positional[2];
    if (!options.drawIcon) {
        err << "icon needs the game's art, which this build of the tool lacks (build it with "
               "the desktop front end)\n";
        return LevelTool::kExitFailed;
    }
    const std::optional<int> pixels = ParseCount(size);
    if (!pixels) {
        err << "icon needs a whole number of pixels, not '" << size << "'\n";
        // A size that is not a number is a usage error, unlike missing art or a failed write,
        // which return kExitFailed.
        return LevelTool::kExitUsage;
    }
    try {
        const engine::Texture2D texture = options.drawIcon(*pixels);
        if (!engine::Png::WriteFile(picture, texture)) {
            err << picture << ": cannot be written\n";
            return LevelTool::kExitFailed;
        }
        out << "Wrote " << picture << " (" << texture.Width() << " x " << texture.Height() << ")\n";
    } catch (const std::invalid_argument& error) {
        err << error.what() << "\n";
        return LevelTool::kExitUsage;
    }
    return LevelTool::kExitOk;
}

}  // namespace

// ParseArgs has already told err what was wrong when it fails, so only the usage text is added. A
// known command with the wrong number of operands falls through all the tests to the usage text at
// the end.
int LevelTool::Run(const std::vector<std::string>& args, const Options& options, std::ostream& out,
                   std::ostream& err) {
    const std::optional<Parsed> parsed = ParseArgs(args, err);
    if (!parsed) {
        err << kUsage;
        return kExitUsage;
    }
    const std::vector<std::string>& words = parsed->positional;
    const std::string command = words.empty() ? "" : words.front();
    // Leaves out the command word: "render a.xml b.png" has 2 operands. The test for an empty list
    // keeps the subtraction from wrapping around below zero.
    const std::size_t operands = words.empty() ? 0 : words.size() - 1;
    if (command == "validate") {
        return Validate(*parsed, options, out, err);
    }
    if (command == "print" && operands == 1) {
        return Print(*parsed, out, err);
    }
    if (command == "render" && operands == 2) {
        return Render(*parsed, options, out, err);
    }
    if (command == "generate" && operands == 2) {
        return Generate(*parsed, out, err);
    }
    if (command == "icon" && operands == 2) {
        return Icon(*parsed, options, out, err);
    }
    if (command == "normalise" && operands >= 1) {
        return Normalise(*parsed, out, err);
    }
    // Asking for help is a success and prints to out; giving no command prints the same text to
    // err and returns kExitUsage.
    if (command == "help" || command.empty()) {
        (command.empty() ? err : out) << kUsage;
        return command.empty() ? kExitUsage : kExitOk;
    }
    err << kUsage;
    return kExitUsage;
}
