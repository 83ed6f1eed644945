/*
 * Runs the level tool inside the test process through LevelTool::Run, with argument lists and
 * string streams in place of a command line, and checks the exit code, the two outputs and the
 * files left behind. Three results are told apart: success, work that failed (kExitFailed) and a
 * wrong command line or value (kExitUsage). Written files go to a temporary folder of the test's
 * own, while the shipped levels are read from the source tree. The last tests start the real
 * executable through the shell and are compiled only where the build defines their macros.
 */
#include "tools/LevelTool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board/LevelLoader.h"
#include "engine/AssetLibrary.h"
#include "engine/PlantedFifo.h"
#include "engine/Png.h"
#include "engine/TempFolder.h"
#include "levelgen/LevelWriter.h"

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The source folder is fixed at compile time, so the tests do not depend on the working directory.
const std::filesystem::path kData = std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data";

struct Result {
    int code;
    std::string out;
    std::string err;
};

// The default options carry no art: render and icon fail with them, and a test that wants a
// picture passes its own drawIcon.
Result RunTool(const std::vector<std::string>& args, LevelTool::Options options = {}) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = LevelTool::Run(args, options, out, err);
    return {code, out.str(), err.str()};
}

// Reads in binary so that comparisons with LevelWriter's output hold byte for byte. A file that
// cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// With no files named, validate takes the levels under the resources folder.
TEST(LevelToolTest, ValidatesTheShippedLevelsByDefault) {
    const Result result = RunTool({"validate", "--resources", kData.string()});
    EXPECT_EQ(result.code, LevelTool::kExitOk) << result.out << result.err;
    EXPECT_THAT(result.out, HasSubstr("levels checked, no problems"));

    // Here the option stands before the command, which must work as well as after it; --verbose
    // also reports levels that pass.
    const Result verbose = RunTool({"--resources", kData.string(), "validate", "--verbose"});
    EXPECT_THAT(verbose.out, HasSubstr("Levels/level_0_0.xml: ok, route "));
}

TEST(LevelToolTest, ValidatePrintsOneLinePerProblemAndFails) {
    engine_test::TempFolder folder;
    // The time is not a number, which stops the file from loading. The absent ObjectsList is not
    // the cause, since the normalise test loads a level without one.
    std::ofstream(folder / "broken.xml") << "<Level><Time>x</Time></Level>";
    std::ofstream(folder / "overlap.xml")
        << "<Level><Time>60</Time><ObjectsList>"
           "<ObjectCache><type>Treasure</type><count>1</count><CachedPositions>"
           "<Vector2Int><x>3</x><y>3</y></Vector2Int></CachedPositions></ObjectCache>"
           "<ObjectCache><type>Trees</type><count>1</count><CachedPositions>"
           "<Vector2Int><x>3</x><y>3</y></Vector2Int></CachedPositions></ObjectCache>"
           "</ObjectsList></Level>";
    const std::string broken = (folder / "broken.xml").string();
    const std::string overlap = (folder / "overlap.xml").string();
    const Result result = RunTool({"validate", broken, overlap});
    EXPECT_EQ(result.code, LevelTool::kExitFailed);
    // The broken file counts as one problem; the other counts as two, the shared cell and the
    // treasure that cannot be reached. That makes 3 problems in 2 levels.
    EXPECT_THAT(result.out, AllOf(HasSubstr(broken + ": Level file"),
                                  HasSubstr(overlap + ": Treasure and Trees share cell (3, 3)\n"),
                                  HasSubstr(overlap + ": Treasure at (3, 3) cannot be reached"),
                                  HasSubstr("3 problems in 2 of 2 levels")));
}

// Just the opening words are compared, so the rest of the usage text can change without breaking
// these tests.
constexpr std::string_view kUsageStart = "usage: meadowdash-levels";

TEST(LevelToolTest, UsageErrorsSayWhatWasWrongAndShowTheUsage) {
    // The cell sizes 0 and 513 lie just outside the range of 1 to 512, and the argument counts
    // cover both too few and too many.
    const struct {
        std::vector<std::string> args;
        std::string message;
        // A wrong value is said in one line; a wrong command line also shows how to write it.
        bool usage = true;
    } cases[] = {
        {{}, "no command given\n"},
        {{"fly"}, "unknown command 'fly'\n"},
        {{"print"}, "print takes 1 argument, not 0\n"},
        {{"print", "a.xml", "b.xml"}, "print takes 1 argument, not 2\n"},
        {{"render", "a.xml"}, "render takes 2 arguments, not 1\n"},
        {{"normalise"}, "normalise takes at least 1 argument, not 0\n"},
        {{"icon", "64"}, "icon takes 2 arguments, not 1\n"},
        {{"validate", "--resources"}, "--resources needs a value\n"},
        {{"render", "--cell", "big", "a.xml", "b.png"},
         "--cell needs a whole number of pixels from 1 to 512, not 'big'\n"},
        {{"render", "--cell", "0", "a.xml", "b.png"},
         "--cell needs a whole number of pixels from 1 to 512, not '0'\n"},
        {{"render", "--cell", "513", "a.xml", "b.png"},
         "--cell needs a whole number of pixels from 1 to 512, not '513'\n"},
        {{"validate", "--colour"}, "unknown option '--colour'\n"},
        {{"validate", "-x"}, "unknown option '-x'\n"},
        // Checking the shipped levels instead of the ones meant would report "no problems".
        {{"--resources", "/nonexistent", "validate"},
         "--resources '/nonexistent' does not exist\n",
         false},
        {{"--resources", MEADOWDASH_SOURCE_DIR "/README.md", "validate"},
         "--resources '" MEADOWDASH_SOURCE_DIR "/README.md' is not a folder\n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const Result result = RunTool(c.args);
        EXPECT_EQ(result.code, LevelTool::kExitUsage);
        if (c.usage) {
            // The usage must follow the message directly, with nothing before or between them.
            EXPECT_THAT(result.err, StartsWith(c.message + std::string(kUsageStart)));
        } else {
            // Full equality, so a usage text printed after the message would fail here.
            EXPECT_EQ(result.err, c.message);
        }
        // Errors stay off the normal output, where a script would take them for results.
        EXPECT_EQ(result.out, "");
    }
}

// Asked-for help goes to the normal output with success, whereas the usage after a mistake goes to
// the error output. After validate, --help shows the help in place of a validation.
TEST(LevelToolTest, HelpShowsTheUsageAndSucceeds) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"help"}, {"--help"}, {"-h"}, {"validate", "--help"}}) {
        const Result result = RunTool(args);
        EXPECT_EQ(result.code, LevelTool::kExitOk) << ::testing::PrintToString(args);
        EXPECT_THAT(result.out, StartsWith("usage: meadowdash-levels"));
        EXPECT_EQ(result.err, "");
    }
}

// A level file that is not a file is named as such, never read as bad XML nor waited on.
TEST(LevelToolTest, AFolderFifoOrDeviceAsALevelFileIsNamedForWhatItIs) {
    engine_test::TempFolder folder;
    std::filesystem::create_directories(folder / "levels.xml");
    // On POSIX systems, opening a named pipe for reading waits until a writer appears, so the tool
    // has to look at the kind of file before opening it.
    const engine_test::PlantedFifo fifo(folder / "fifo.xml");
    // /dev/zero has no end, so a tool that tried to read all of it would never finish.
    const struct {
        std::string file;
        std::string problem;
    } cases[] = {
        {(folder / "levels.xml").string(), "is a folder"},
        {fifo.Path().string(), "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        for (const std::string command : {"print", "validate", "normalise"}) {
            Result result;
            EXPECT_TRUE(fifo.ReturnsWithoutBlocking([&] { result = RunTool({command, c.file}); }));
            EXPECT_EQ(result.code, LevelTool::kExitFailed) << command;
            // The outputs are joined because validate lists problems on the normal one while other
            // failures use the error one; which stream is used does not matter here.
            EXPECT_THAT(result.out + result.err, HasSubstr(c.file + ": " + c.problem + "\n"))
                << command;
        }
    }
}

TEST(LevelToolTest, PrintShowsTheMap) {
    const Result result = RunTool({"print", (kData / "Levels/level_0_0.xml").string()});
    EXPECT_EQ(result.code, LevelTool::kExitOk);
    EXPECT_THAT(result.out, StartsWith("level_0_0.xml: 8 x 5 cells, start (1, 2), 11.5 s"));
    // Agrees with the start (1, 2) in the header: the row label 2 is y, and R stands at x 1 of the
    // eight cells, counted from 0.
    EXPECT_THAT(result.out, HasSubstr("2 |.R....T.|\n"));
    EXPECT_EQ(RunTool({"print", "no-such-level.xml"}).code, LevelTool::kExitFailed);
}

TEST(LevelToolTest, RenderNeedsTheArt) {
    engine_test::TempFolder folder;
    const Result result =
        RunTool({"render", (kData / "Levels/level_0_0.xml").string(), (folder / "a.png").string()});
    EXPECT_EQ(result.code, LevelTool::kExitFailed);
    EXPECT_THAT(result.err, HasSubstr("needs the game's art"));
    // A failed render must not leave a file that could pass for a picture.
    EXPECT_FALSE(std::filesystem::exists(folder / "a.png"));
}

TEST(LevelToolTest, IconWritesWhatTheArtPaintsAtTheSizeAsked) {
    engine_test::TempFolder folder;
    const std::string out = (folder / "icon.png").string();
    // The command line is well formed, so the absence of a drawIcon counts as a failure and not as
    // a usage error.
    EXPECT_EQ(RunTool({"icon", "64", out}).code, LevelTool::kExitFailed) << "no art in this build";

    LevelTool::Options options;
    // Stands in for the art and sets a size limit of its own, to see how the tool passes on an
    // exception from the painter.
    options.drawIcon = [](int size) {
        if (size > 100) {
            throw std::invalid_argument("too big");
        }
        return engine::Texture2D(size, size);
    };
    const Result written = RunTool({"icon", "48", out}, options);
    EXPECT_EQ(written.code, LevelTool::kExitOk) << written.err;
    // Decodes the file again, which shows that it is a real PNG of the size asked and not merely
    // that something was written.
    const auto picture = engine::Png::ReadFile(out);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Width(), 48);

    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // "big" is refused as a number. 200 is a number but exceeds the stub's limit of 100, so the
    // exception must come back as a usage error with its text. In the last case the size is fine
    // and only the writing fails, hence kExitFailed.
    for (const Case& c :
         std::vector<Case>{{{"icon", "big", out}, LevelTool::kExitUsage, "whole number of pixels"},
                           {{"icon", "200", out}, LevelTool::kExitUsage, "too big"},
                           {{"icon", "48", (folder / "no/such/folder/icon.png").string()},
                            LevelTool::kExitFailed,
                            "Cannot write " + (folder / "no/such/folder/icon.png").string()}}) {
        const Result result = RunTool(c.args, options);
        EXPECT_EQ(result.code, c.code) << c.args[1];
        EXPECT_THAT(result.err, HasSubstr(c.message));
    }
}

TEST(LevelToolTest, GenerateWritesTheFileAndChecksIt) {
    engine_test::TempFolder folder;
    std::ofstream(folder / "good.map") << "time 20\ntutorial tutorial_move\n|R...T|\n";
    std::ofstream(folder / "tight.map") << "time 1\n|R...T|\n";
    const std::string good = (folder / "good.xml").string();

    const Result written = RunTool({"generate", (folder / "good.map").string(), good});
    EXPECT_EQ(written.code, LevelTool::kExitOk) << written.err;
    const auto level = LevelLoader::ParseLevel(ReadAll(good), good);
    // Writing the parsed level again must give the same bytes, so generated files are already in
    // the layout that normalise keeps.
    EXPECT_EQ(ReadAll(good), LevelWriter::Write(level));
    EXPECT_EQ(level.TutorialTextKey(), "tutorial_move");

    const Result tight =
        RunTool({"generate", (folder / "tight.map").string(), (folder / "tight.xml").string()});
    EXPECT_EQ(tight.code, LevelTool::kExitFailed);
    EXPECT_THAT(tight.out, HasSubstr("the time limit of 1.0 s is below"));
    // The level is on disk even though the check failed: the exit code, not the file's absence,
    // tells that something is wrong.
    EXPECT_TRUE(std::filesystem::exists(folder / "tight.xml"));
}

TEST(LevelToolTest, NormaliseRewritesOnlyFilesOutOfLayout) {
    engine_test::TempFolder folder;
    const std::string loose = (folder / "loose.xml").string();
    const std::string neat = (folder / "neat.xml").string();
    // Junk is not part of a level and disappears in the rewrite, leaving just the time of 5.0, the
    // same as the level built below.
    std::ofstream(loose) << "<Level><Time>5.0</Time><Junk/></Level>\n";
    LevelController::Level level;
    level.SetTime(5.0F);
    LevelWriter::WriteFile(neat, level);
    // Taken before the run: a rewrite with identical bytes would not show in the contents, only in
    // the time stamp.
    const auto neatTime = std::filesystem::last_write_time(neat);

    const Result result = RunTool({"normalise", loose, neat});
    EXPECT_EQ(result.code, LevelTool::kExitOk);
    // Full equality also shows that the neat file is not reported.
    EXPECT_EQ(result.out, "Rewrote " + loose + "\n");
    EXPECT_EQ(ReadAll(loose), LevelWriter::Write(level));
    EXPECT_EQ(std::filesystem::last_write_time(neat), neatTime);
}

#if defined(MEADOWDASH_LEVELS_EXE)
// The installed shape: the executable finds data/ beside itself.
TEST(LevelToolTest, ExecutableValidatesWhatIsBesideIt) {
    const std::string command = std::string(MEADOWDASH_LEVELS_EXE) + " validate > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
}
#endif

#if defined(MEADOWDASH_LEVELS_EXE) && defined(MEADOWDASH_HAVE_DESKTOP)
TEST(LevelToolTest, ExecutableRendersWithTheGamesArt) {
    engine_test::TempFolder folder;
    const std::string command = std::string(MEADOWDASH_LEVELS_EXE) + " render --cell 32 " +
                                (kData / "Levels/level_0_7.xml").string() + " " +
                                (folder / "cave.png").string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto picture = engine::Png::ReadFile(folder / "cave.png");
    ASSERT_TRUE(picture.has_value());
    // The level is 12 x 8 cells and the picture adds a border one cell wide on each side: 14 * 32
    // = 448 by 10 * 32 = 320 pixels.
    EXPECT_EQ(picture->Width(), (12 + 2) * 32);
    EXPECT_EQ(picture->Height(), (8 + 2) * 32);
    // Floor, wall and the rabbit's cell all differ.
    const auto at = [&](int cellX, int cellY) {
        // Samples the middle of a cell, away from its edges: cell 2 is read at pixel 2 * 32 + 16 =
        // 80.
        return picture->GetPixel(cellX * 32 + 16, cellY * 32 + 16);
    };
    const engine::Color wall = at(0, 0);
    // The border moves x from 1 to 2. In y, the level's top row is 7, so row 4 lies 3 rows below
    // it, and the border makes that 4, which is 8 - 4. The pixel read is (80, 144).
    const engine::Color rabbit = at(1 + 1, 8 - 4);  // start (1, 4), picture rows run downwards
    EXPECT_NE(wall, at(1, 1));
    // Compared with the cell two to the right in the same row.
    EXPECT_NE(rabbit, at(1 + 3, 8 - 4));
}
#endif

}  // namespace
