/*
 * The command line of the level tool. Run splits the arguments into options and operands, looks
 * the command up in a table, checks its number of operands and any resource folder the user named,
 * and only then calls the handler. Handlers find the command at positional[0] and their operands
 * from index 1, and rely on Run's count check when they index them. Results and level problems go
 * to out, other failures to err, and the handler's return value becomes the exit code. Commands
 * that create a level share WriteChecked, which validates the file after writing it.
 */
#include "tools/LevelTool.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include "board/LevelLoader.h"
#include "engine/Png.h"
#include "engine/RegularFile.h"
#include "engine/Resources.h"
#include "levelgen/DailyLevel.h"
#include "levelgen/LevelMapReader.h"
#include "levelgen/LevelPrinter.h"
#include "levelgen/LevelValidator.h"
#include "levelgen/LevelWriter.h"
#include "levelgen/MapGenerator.h"
#include "tools/LevelRenderer.h"

namespace {

// Printed on out when help is asked for and on err after a usage mistake. Its command lines are
// written by hand, so a change to kCommands needs one here too.
constexpr std::string_view kUsage =
    "usage: meadowdash-levels [--resources DIR] COMMAND ...\n"
    "  validate [--verbose] [FILE...]   check level files (default: every shipped level)\n"
    "  print FILE                       show a level as a text map\n"
    "  render [--cell PX] FILE OUT.png  draw a level with the game's art\n"
    "  generate MAP OUT.xml             write a level file from a text map and check it\n"
    "  seeded SEED OUT.xml              write the level the generator draws from SEED, and its "
    "map\n"
    "  daily DAY OUT.xml                write the daily level of DAY (days since 1970-01-01)\n"
    "  normalise FILE...                rewrite level files in the shipped layout\n"
    "  icon SIZE OUT.png                write the game's icon, SIZE x SIZE pixels\n"
    "  help, --help, -h                 show this help\n";

// The arguments after sorting. cellPixels is either unset or within the renderer's limits, because
// ParseArgs refuses other values; the operands are still raw text.
struct Parsed {
    std::optional<std::filesystem::path> resources;
    bool verbose = false;
    bool help = false;
    std::optional<int> cellPixels;
    std::vector<std::string> positional;
};

// Accepts a number only if it fills the whole text: "12" passes, while "", "12px", " 12", "+12"
// and a value too large for int give nullopt. "-5" passes, so callers check the range themselves.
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
        // A lone "-" counts as an operand, and so does everything after "--": "print -- -odd.xml"
        // names the file "-odd.xml".
        if (optionsDone || !arg.starts_with("-") || arg == "-") {
            parsed.positional.push_back(arg);
        } else if (arg == "--") {
            optionsDone = true;
        } else if (arg == "--help" || arg == "-h") {
            parsed.help = true;
        } else if (arg == "--verbose") {
            parsed.verbose = true;
        } else if (arg == "--resources" || arg == "--cell") {
            // Both options take the next argument as their value, whatever it looks like, and step
            // over it so that it does not become an operand. When one is repeated, the last value
            // holds.
            if (i + 1 == args.size()) {
                err << arg << " needs a value\n";
                return std::nullopt;
            }
            const std::string& value = args[++i];
            if (arg == "--resources") {
                // In the branch below, the assignment stores the parsed number before the range is
                // tested; a refused number ends the parse, so it never reaches a handler.
                parsed.resources = value;
            } else if (!(parsed.cellPixels = ParseCount(value)) || *parsed.cellPixels < 1 ||
                       *parsed.cellPixels > LevelRenderer::kMaxCellPixels) {
                err << "--cell needs a whole number of pixels from 1 to "
                    << LevelRenderer::kMaxCellPixels << ", not '" << value << "'\n";
                return std::nullopt;
            }
        } else {
            err << "unknown option '" << arg << "'\n";
            return std::nullopt;
        }
    }
    return parsed;
}

// Reads a whole file within the size limit for text resources. problem receives the reason for a
// failure; Normalise passes null because it needs only the comparison.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::string* problem) {
    return engine::RegularFile::Read(path, engine::Resources::kMaxTextBytes, problem);
}

// The level in a file, or nullopt after telling err why not.
std::optional<LevelController::Level> ReadLevel(const std::string& file, std::ostream& err) {
    std::string problem;
    const std::optional<std::string> text = ReadText(file, &problem);
    if (!text) {
        err << file << ": " << problem << "\n";
        return std::nullopt;
    }
    // Turns a LoadError into a message with the file's name; exceptions of other types pass on to
    // the caller.
    try {
        return LevelLoader::ParseLevel(*text, file);
    } catch (const LevelLoader::LoadError& error) {
        err << file << ": " << error.what() << "\n";
        return std::nullopt;
    }
}

// Fixed notation with one decimal, 12.34 becoming "12.3". A stream of its own leaves the number
// format of the caller's stream unchanged.
std::string Seconds(float seconds) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(1);
    text << seconds;
    return text.str();
}

// The times are added only when the report holds both the route and the needed seconds; otherwise
// the line ends after "ok".
void ReportOk(const std::string& name, const LevelValidator::Report& report, std::ostream& out) {
    out << name << ": ok";
    if (report.routeSeconds && report.neededSeconds) {
        out << ", route " << Seconds(*report.routeSeconds) << " s, needs "
            << Seconds(*report.neededSeconds) << " s, limit " << Seconds(report.timeLimit) << " s";
    }
    out << "\n";
}

// Checks the named files, or every shipped level when none is named. The resource folder is looked
// up only in the second case. One bad file does not stop the run: all are checked before the
// summary.
int Validate(const Parsed& parsed, const LevelTool::Options& options, std::ostream& out,
             std::ostream& err) {
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    for (std::size_t i = 1; i < parsed.positional.size(); ++i) {
        files.emplace_back(parsed.positional[i], parsed.positional[i]);
    }
    if (files.empty()) {
        const std::filesystem::path root =
            engine::Resources::FindRoot(options.executable, parsed.resources);
        if (root.empty()) {
            err << "no resource folder found: give --resources DIR\n";
            return LevelTool::kExitFailed;
        }
        for (const std::filesystem::path& path : LevelValidator::ShippedLevels(root)) {
            // The short name keeps the messages the same wherever the resource folder lies.
            files.emplace_back(path, "Levels/" + path.filename().string());
        }
        // An empty folder is a failure; otherwise the run would end with "0 levels checked, no
        // problems" and a success code.
        if (files.empty()) {
            err << "no level files under " << (root / "Levels").string() << "\n";
            return LevelTool::kExitFailed;
        }
    }
    // Messages and files are counted apart: a file with three problems adds 3 to the first and 1
    // to the second, giving a summary such as "3 problems in 1 of 40 levels".
    int problems = 0;
    int failedFiles = 0;
    for (const auto& [path, name] : files) {
        const LevelValidator::Report report = LevelValidator::CheckFile(path, name);
        for (const std::string& problem : report.problems) {
            out << problem << "\n";
        }
        problems += static_cast<int>(report.problems.size());
        failedFiles += report.Ok() ? 0 : 1;
        if (report.Ok() && parsed.verbose) {
            ReportOk(name, report, out);
        }
    }
    if (problems == 0) {
        out << files.size() << (files.size() == 1 ? " level" : " levels")
            << " checked, no problems\n";
        return LevelTool::kExitOk;
    }
    out << problems << (problems == 1 ? " problem" : " problems") << " in " << failedFiles << " of "
        << files.size() << (files.size() == 1 ? " level" : " levels") << "\n";
    return LevelTool::kExitFailed;
}

// The map is titled with the bare file name, without its folders.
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
    // The art has to be registered before LevelRenderer looks up sprites by name. A build without
    // the function and a function that returns false end with the same message, before the level
    // is read.
    if (!options.registerArt || !options.registerArt()) {
        err << "render needs the game's art, which this build of the tool lacks (build it with "
               "the desktop front end)\n";
        return LevelTool::kExitFailed;
    }
    const auto level = ReadLevel(file, err);
    if (!level) {
        return LevelTool::kExitFailed;
    }
    // LevelRenderer::Render reports a picture that would be too large, or a sprite that is not
    // registered, by throwing; both become a message about the level file and a failed exit.
    try {
        const engine::Texture2D texture = LevelRenderer::Render(
            *level, parsed.cellPixels.value_or(LevelRenderer::kDefaultCellPixels));
        if (std::string reason; !engine::Png::WriteFile(picture, texture, &reason)) {
            err << reason << "\n";
            return LevelTool::kExitFailed;
        }
        out << "Wrote " << picture << " (" << texture.Width() << " x " << texture.Height() << ")\n";
    } catch (const std::exception& error) {
        err << file << ": " << error.what() << "\n";
        return LevelTool::kExitFailed;
    }
    return LevelTool::kExitOk;
}

// ParseCount's rules for other integer types. The type decides about the sign: "-1" is refused as
// an unsigned seed but accepted as a signed day. 18446744073709551616, one above the largest seed,
// overflows and gives nullopt.
template <class Number>
std::optional<Number> ParseNumber(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Writes the level, then checks the file itself with the check that validate uses, so the verdict
// is about what was stored and not about the level in memory. A file with problems stays on disk
// for inspection, and the exit code tells of the failure.
int WriteChecked(const std::string& file, const LevelController::Level& level, std::ostream& out,
                 std::ostream& err) {
    try {
        LevelWriter::WriteFile(file, level);
    } catch (const std::exception& error) {
        err << error.what() << "\n";
        return LevelTool::kExitFailed;
    }
    const LevelValidator::Report report = LevelValidator::CheckFile(file, file);
    for (const std::string& problem : report.problems) {
        out << problem << "\n";
    }
    if (!report.Ok()) {
        return LevelTool::kExitFailed;
    }
    ReportOk(file, report, out);
    return LevelTool::kExitOk;
}

int Generate(const Parsed& parsed, std::ostream& out, std::ostream& err) {
    const std::string& map = parsed.positional[1];
    const std::string& file = parsed.positional[2];
    std::string problem;
    const std::optional<std::string> text = ReadText(map, &problem);
    if (!text) {
        err << map << ": " << problem << "\n";
        return LevelTool::kExitFailed;
    }
    // The map is read completely before WriteChecked starts, so a faulty map leaves an existing
    // output file as it was.
    try {
        return WriteChecked(file, LevelMapReader::Read(*text, map), out, err);
    } catch (const std::exception& error) {
        err << error.what() << "\n";
        return LevelTool::kExitFailed;
    }
}

int Seeded(const Parsed& parsed, std::ostream& out, std::ostream& err) {
    const std::optional<std::uint64_t> seed = ParseNumber<std::uint64_t>(parsed.positional[1]);
    if (!seed) {
        err << "'" << parsed.positional[1] << "' is not a seed (0 to 18446744073709551615)\n";
        return LevelTool::kExitUsage;
    }
    const MapGenerator::Generated generated = MapGenerator::Generate(*seed);
    // The map is printed before the file is written, so it is shown even if writing or checking
    // fails.
    out << generated.map;
    return WriteChecked(parsed.positional[2], generated.level, out, err);
}

// Makes and writes the level for one day number. Negative numbers parse too and are passed on as
// they are.
int Daily(const Parsed& parsed, std::ostream& out, std::ostream& err) {
    const std::optional<std::int64_t> day = ParseNumber<std::int64_t>(parsed.positional[1]);
    if (!day) {
        err << "'" << parsed.positional[1] << "' is not a day number\n";
        return LevelTool::kExitUsage;
    }
    const DailyLevel::Proven daily = DailyLevel::Make(*day);
    out << "day " << *day << ": seed " << daily.seed << (daily.fallback ? " (the fallback)" : "")
        << " after " << daily.tries << " tries; the bot won with "
        << static_cast<int>(daily.bot.shareLeft * 100.0F) << " % of the clock left\n";
    return WriteChecked(parsed.positional[2], daily.level, out, err);
}

// Brings each file to the layout that LevelWriter produces. A file that fails is reported and the
// rest are still handled, but result then stays failed to the end.
int Normalise(const Parsed& parsed, std::ostream& out, std::ostream& err) {
    int result = LevelTool::kExitOk;
    for (std::size_t i = 1; i < parsed.positional.size(); ++i) {
        const std::string& file = parsed.positional[i];
        const auto level = ReadLevel(file, err);
        if (!level) {
            result = LevelTool::kExitFailed;
            continue;
        }
        const std::string text = LevelWriter::Write(*level);
        // A file already in the right layout is neither written nor mentioned. If this second read
        // fails, the empty optional differs from any text and the write is tried.
        if (ReadText(file, nullptr) == text) {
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

// Like Render it needs a function that only some builds supply. The text must be a whole number,
// but its range is left to drawIcon, whose std::invalid_argument counts as a usage error and not
// as a failed run.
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
        return LevelTool::kExitUsage;
    }
    try {
        const engine::Texture2D texture = options.drawIcon(*pixels);
        if (std::string reason; !engine::Png::WriteFile(picture, texture, &reason)) {
            err << reason << "\n";
            return LevelTool::kExitFailed;
        }
        out << "Wrote " << picture << " (" << texture.Width() << " x " << texture.Height() << ")\n";
    } catch (const std::invalid_argument& error) {
        err << error.what() << "\n";
        return LevelTool::kExitUsage;
    }
    return LevelTool::kExitOk;
}

// A resource folder the user named must be there: otherwise validate would quietly check
// other levels than the ones meant.
bool ResourcesExist(const Parsed& parsed, std::ostream& err) {
    std::optional<std::pair<std::string, std::filesystem::path>> named;
    // The option goes before the environment variable, and a variable set to nothing counts as
    // unset. The name is kept with the path so that the message tells the user which of the two to
    // correct.
    if (parsed.resources) {
        named.emplace("--resources", *parsed.resources);
    } else if (const char* env = std::getenv("MEADOWDASH_RESOURCES");
               env != nullptr && *env != '\0') {
        named.emplace("MEADOWDASH_RESOURCES", env);
    }
    // With no folder named there is nothing to check here; Validate then reports it if none can be
    // found.
    if (!named) {
        return true;
    }
    std::error_code error;
    // The overload with an error code does not throw, so a path that cannot be examined ends in
    // one of the two messages below.
    const std::filesystem::file_status status = std::filesystem::status(named->second, error);
    if (named->second.empty() || !std::filesystem::exists(status)) {
        err << named->first << " '" << named->second.string() << "' does not exist\n";
        return false;
    }
    if (!std::filesystem::is_directory(status)) {
        err << named->first << " '" << named->second.string() << "' is not a folder\n";
        return false;
    }
    return true;
}

using Handler = int (*)(const Parsed&, const LevelTool::Options&, std::ostream&, std::ostream&);

// Each command with how many operands it takes (exactly min, or at least min when max is none)
// and what runs it.
struct Command {
    const char* name;
    std::size_t min;
    std::optional<std::size_t> max;
    Handler run;
};

// The single list of commands that Run searches. The lambdas adapt handlers that need no options
// to the common signature. The limits protect the handlers' indexing: a handler that reads
// positional[2] needs a min of 2. The array size must equal the number of entries, since a spare
// one would have a null name, which the search compares with the command.
const std::array<Command, 8> kCommands{{
    {"validate", 0, std::nullopt, &Validate},
    {"print", 1, 1,
     [](const Parsed& p, const LevelTool::Options&, std::ostream& out, std::ostream& err) {
         return Print(p, out, err);
     }},
    {"render", 2, 2, &Render},
    {"generate", 2, 2,
     [](const Parsed& p, const LevelTool::Options&, std::ostream& out, std::ostream& err) {
         return Generate(p, out, err);
     }},
    {"seeded", 2, 2,
     [](const Parsed& p, const LevelTool::Options&, std::ostream& out, std::ostream& err) {
         return Seeded(p, out, err);
     }},
    {"daily", 2, 2,
     [](const Parsed& p, const LevelTool::Options&, std::ostream& out, std::ostream& err) {
         return Daily(p, out, err);
     }},
    {"normalise", 1, std::nullopt,
     [](const Parsed& p, const LevelTool::Options&, std::ostream& out, std::ostream& err) {
         return Normalise(p, out, err);
     }},
    {"icon", 2, 2, &Icon},
}};

}  // namespace

// Goes from the cheapest check to the dearest, and touches the file system only once the command
// line itself is in order.
int LevelTool::Run(const std::vector<std::string>& args, const Options& options, std::ostream& out,
                   std::ostream& err) {
    const std::optional<Parsed> parsed = ParseArgs(args, err);
    // ParseArgs has already written the reason, so only the usage text is added.
    if (!parsed) {
        err << kUsage;
        return kExitUsage;
    }
    const std::vector<std::string>& words = parsed->positional;
    const std::string command = words.empty() ? "" : words.front();
    // Help comes before the checks on the command and its operands: "generate --help" succeeds
    // although both operands are missing. An unknown option has already failed in ParseArgs.
    if (parsed->help || command == "help") {
        out << kUsage;
        return kExitOk;
    }
    if (command.empty()) {
        err << "no command given\n" << kUsage;
        return kExitUsage;
    }
    const auto* known = std::find_if(kCommands.begin(), kCommands.end(),
                                     [&command](const Command& c) { return command == c.name; });
    if (known == kCommands.end()) {
        err << "unknown command '" << command << "'\n" << kUsage;
        return kExitUsage;
    }
    const std::size_t operands = words.size() - 1;
    // "render a.xml" has one operand where two are needed and gives "render takes 2 arguments, not
    // 1"; "normalise" alone gives "normalise takes at least 1 argument, not 0".
    if (operands < known->min || (known->max && operands > *known->max)) {
        err << command << " takes " << (known->max ? "" : "at least ") << known->min
            << (known->min == 1 ? " argument" : " arguments") << ", not " << operands << "\n"
            << kUsage;
        return kExitUsage;
    }
    // Applies to every command, also those that read no resources, so a wrong folder in the
    // environment stops "print" as well.
    if (!ResourcesExist(*parsed, err)) {
        return kExitUsage;
    }
    return known->run(*parsed, options, out, err);
}
