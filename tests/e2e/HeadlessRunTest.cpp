#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/DesktopApp.h"
#include "e2e/ConsentAnswered.h"
#include "engine/Engine.h"
#include "engine/Png.h"
#include "engine/PreferenceStore.h"
#include "engine/TempFolder.h"
#include "flow/MenuController.h"
#include "scene/GameScene.h"
#include "services/GDPR/GDPRConsentPanel.h"
#include "services/GameStats.h"
#include "services/LanguageManager.h"
#include "support/ReadFile.h"

namespace {

namespace fs = std::filesystem;

// The status stays -1 when the shell could not be started, which no normal exit (0 to 255) can be
// mistaken for.
struct RunResult {
    int status = -1;
    std::string output;
};

// The command goes through the shell, which splits it at spaces, so paths in the arguments must
// not contain any. For the same reason the program may be preceded by environment assignments, as
// the cache test does.
RunResult RunGame(const std::string& arguments, const std::string& program = MEADOWDASH_EXE) {
    // Error output is merged into the pipe, so a test that expects no output or a single line
    // covers both streams.
    const std::string command = program + " " + arguments + " 2>&1";
    RunResult result;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        return result;
    }
    // A line longer than 511 characters arrives in pieces, which the appending joins again.
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        result.output += buffer;
    }
    // The pointer lets go of the pipe first, or its deleter would close it a second time. The
    // explicit close waits for the command to end and is the only way to get its status.
    const int raw = pclose(pipe.release());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

// The saved progress, every key with its kind and value, in key order.
std::string SavedProgress(const fs::path& dataFolder) {
    sqlite3* raw = nullptr;
    const std::string file = (dataFolder / "preferences.db").string();
    // Opening read-only keeps the check from creating a missing database: an absent file yields
    // "unreadable" instead of an empty result.
    if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed too.
        sqlite3_close(raw);
        return "unreadable";
    }
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    std::string rows;
    // Called once for each row. Three columns become two bars and a line end, as in "a|b|c\n", and
    // a NULL shows as a dash.
    const auto row = [](void* out, int columns, char** values, char**) {
        for (int i = 0; i < columns; ++i) {
            *static_cast<std::string*>(out) += std::string(values[i] != nullptr ? values[i] : "-") +
                                               (i + 1 < columns ? "|" : "\n");
        }
        // Any other value would make SQLite abort the query.
        return 0;
    };
    // Sorting by key makes two saves comparable as plain text, whatever order their rows were
    // written in.
    if (sqlite3_exec(db.get(), "SELECT key, kind, value FROM prefs ORDER BY key", row, &rows,
                     nullptr) != SQLITE_OK) {
        return "unreadable";
    }
    return rows;
}

class HeadlessRun : public testing::Test {
  protected:
    void SetUp() override { e2e_test::AnswerConsentBeforeTheRun(folder); }

    // The stream is a temporary, closed at the end of its statement, so the text is complete on
    // disk before a run reads it.
    std::string WriteFile(const std::string& name, const std::string& text) const {
        const fs::path path = folder / name;
        std::ofstream(path) << text;
        return path.string();
    }

    // Declared before the reference below, because members are initialised in order of declaration
    // and the reference is taken from this object.
    engine_test::TempFolder temp;
    const fs::path& folder = temp.Path();
};

TEST_F(HeadlessRun, WritesAScreenshotThatShowsTheScene) {
    const fs::path shot = folder / "shot.png";
    const RunResult run = RunGame("--headless --frames 30 --screenshot " + shot.string() +
                                  " --data-dir " + folder.string());
    ASSERT_EQ(run.status, 0) << run.output;
    const auto picture = engine::Png::ReadFile(shot);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Width(), 1600);
    EXPECT_EQ(picture->Height(), 900);
    // Sampling every seventh pixel both ways looks at 229 x 129 = 29541 points of the frame,
    // enough to tell a drawn scene from a blank one without reading all 1.44 million.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture->Height(); y += 7) {
        for (int x = 0; x < picture->Width(); x += 7) {
            const engine::Color c = picture->GetPixel(x, y);
            // One number for each colour, with red in the top byte: 255, 128, 0 becomes 0xFF8000.
            // Alpha is left out, so it cannot pass for variety.
            colours.insert((c.R8() << 16U) | (c.G8() << 8U) | c.B8());
        }
    }
    EXPECT_GT(colours.size(), 100U) << "the screenshot is nearly one flat colour";
}

// The size asked for has another shape than the 1600 x 900 a run has without the option, so an
// ignored option cannot pass.
TEST_F(HeadlessRun, TheWindowSizeSetsTheHeadlessFrame) {
    const fs::path shot = folder / "shot.png";
    const RunResult run = RunGame("--headless --frames 2 --window-size 1200x900 --screenshot " +
                                  shot.string() + " --data-dir " + folder.string());
    ASSERT_EQ(run.status, 0) << run.output;
    const auto picture = engine::Png::ReadFile(shot);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Width(), 1200);
    EXPECT_EQ(picture->Height(), 900);
}

TEST_F(HeadlessRun, APlayersRunPrintsNothingAndVerboseShowsTheInformationLines) {
    const std::string common = "--headless --frames 60 --level 0 0 --data-dir " + folder.string();
    const RunResult quiet = RunGame(common);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.output, "");
    const RunResult verbose = RunGame(common + " --verbose");
    EXPECT_EQ(verbose.status, 0);
    EXPECT_NE(verbose.output.find("[info] Loaded level from file Levels/level_0_0."),
              std::string::npos)
        << verbose.output;
    // Once, after the first frame: the start-up benchmark times runs to it.
    const std::string line = "[info] First frame shown\n";
    const std::size_t shown = verbose.output.find(line);
    ASSERT_NE(shown, std::string::npos) << verbose.output;
    // The search resumes behind the first match, so finding nothing means the line was printed
    // exactly once.
    EXPECT_EQ(verbose.output.find(line, shown + line.size()), std::string::npos);
}

TEST_F(HeadlessRun, CachesTheArtSynthesizesNoSoundAndShrugsOffADamagedCache) {
    const fs::path cache = folder / "cache";
    // The assignment in front of the program sets the variable for this command only, and keeps
    // the run away from any cache outside the test's folder.
    const std::string run = "MEADOWDASH_CACHE_DIR=" + cache.string() + " " + MEADOWDASH_EXE;
    const std::string args = " --headless --frames 2 --data-dir " + folder.string();
    const auto cacheFiles = [&] {
        std::vector<fs::path> files;
        for (const auto& item : fs::directory_iterator(cache)) {
            files.push_back(item.path());
        }
        return files;
    };
    ASSERT_EQ(RunGame(args, run).status, 0);
    const std::vector<fs::path> files = cacheFiles();
    // Exactly one file, the art: a cached sound would be a second one.
    ASSERT_EQ(files.size(), 1U);
    EXPECT_TRUE(files[0].filename().string().starts_with("art-")) << files[0];
    const auto size = fs::file_size(files[0]);
    // Half the file keeps its beginning intact, so the damage is a cut-off end and not a missing
    // or empty file.
    fs::resize_file(files[0], size / 2);
    const RunResult damaged = RunGame(args, run);
    EXPECT_EQ(damaged.status, 0);
    EXPECT_EQ(damaged.output, "") << "a damaged cache is no warning";
    // The same name at the full size again shows that the damaged file was replaced, not left
    // alone or joined by another.
    EXPECT_EQ(cacheFiles(), files);
    EXPECT_EQ(fs::file_size(files[0]), size) << "rewritten";
}

// A FIFO where the cache file or a font is read once hung the start for good, past SIGTERM;
// now the run goes on without them, and says so once each.
TEST_F(HeadlessRun, FifosPlantedInTheCacheAndTheResourcesNeitherHangNorStopTheRun) {
    const fs::path cache = folder / "cache";
    const fs::path resources = folder / "resources";
    fs::copy(fs::path(MEADOWDASH_SOURCE_DIR) / "data", resources, fs::copy_options::recursive);
    fs::create_directories(resources / "Fonts");
    const fs::path font = resources / "Fonts" / "DejaVuSans.ttf";
    const fs::path bold = resources / "Fonts" / "DejaVuSans-Bold.ttf";
    ASSERT_EQ(::mkfifo(font.c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(bold.c_str(), 0644), 0);
    const std::string run =
        "MEADOWDASH_CACHE_DIR=" + cache.string() + " timeout 20 " + MEADOWDASH_EXE;
    const std::string args = " --headless --frames 2 --data-dir " + folder.string();
    ASSERT_EQ(RunGame(args, run).status, 0);
    ASSERT_EQ(std::distance(fs::directory_iterator(cache), fs::directory_iterator()), 1);
    const fs::path file = fs::directory_iterator(cache)->path();
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);

    const RunResult planted = RunGame(args + " --resources " + resources.string(), run);
    EXPECT_EQ(planted.status, 0);
    EXPECT_EQ(planted.output, "[warning] Asset cache: " + file.string() +
                                  " is not a regular file; running without a cache\n"
                                  "[warning] Font file is not a regular file and is passed over: " +
                                  bold.string() + "\n")
        << "the main menu draws in the bold face only";
    EXPECT_EQ(fs::status(file).type(), fs::file_type::fifo);
}

// Input the run cannot use is refused with one line before the first frame: no screenshot.
// Every file the run reads or writes is tried with what a hostile or unlucky user may leave
// at its name (a FIFO, a device, a link to one, a folder, nothing, a folder no one can write);
// the run never waits on any of them.
TEST_F(HeadlessRun, BadInputIsRefusedBeforeTheFirstFrameInOneLine) {
    const fs::path resources = folder / "resources";
    fs::create_directories(resources / "Levels");
    fs::create_directories(resources / "Languages");
    fs::create_directories(folder / "empty");
    const auto level = [&](const std::string& name, const std::string& text) {
        std::ofstream(resources / "Levels" / (name + ".xml")) << text;
    };
    level("level_0_0", "<Level><MatrixSize><x>8</x>");
    level("level_0_1", "<Board/>");
    level("level_0_2", "<Level><MatrixSize><x>8</x><y>5</y></MatrixSize><Time>soon</Time></Level>");
    fs::create_directories(folder / "scripts");
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string device = (folder / "device").string();
    fs::create_symlink("/dev/zero", device);
    const std::string plain = WriteFile("plain.txt", "x");
    const fs::path stores = folder / "stores";
    fs::create_directories(stores);
    ASSERT_EQ(::mkfifo((stores / "preferences.db").c_str(), 0644), 0);
    const std::string res = " --resources " + resources.string() + " --level 0 ";
    const std::string script = " --input-script ";
    const std::string longName = (folder / std::string(300, 'r')).string();
    const struct {
        std::string arguments;
        std::string message;
        std::string environment = "";
    } cases[] = {
        {res + "0", "level 0 0 cannot be loaded: Level file Levels/level_0_0 is unreadable"},
        {res + "1", "level 0 1 cannot be loaded: "},
        {res + "2", "level 0 2 cannot be loaded: "},
        {res + "3", "level 0 3 cannot be loaded: Level resource Levels/level_0_3 was not found"},
        {" --resources " + (folder / "none").string(),
         "--resources '" + (folder / "none").string() + "' does not exist"},
        {" --resources " + plain, "--resources '" + plain + "' is not a folder"},
        {" --resources " + (folder / "empty").string(),
         "--resources '" + (folder / "empty").string() + "' holds no Levels folder"},
        {"", "MEADOWDASH_RESOURCES '" + (folder / "none").string() + "' does not exist",
         "MEADOWDASH_RESOURCES=" + (folder / "none").string()},
        {"", "MEADOWDASH_RESOURCES '" + (folder / "empty").string() + "' holds no Levels folder",
         "MEADOWDASH_RESOURCES=" + (folder / "empty").string()},
        {" --resources ''", "--resources needs a folder, got an empty value"},
        {" --data-dir ''", "--data-dir needs a folder, got an empty value"},
        {" --data-dir " + stores.string(),
         "the saved data '" + (stores / "preferences.db").string() + "' is not a regular file"},
        {script + (folder / "scripts").string(), (folder / "scripts").string() + ": is a folder"},
        {script + (folder / "absent.txt").string(),
         (folder / "absent.txt").string() + ": does not exist"},
        {script + fifo, fifo + ": is not a regular file"},
        {script + device, device + ": is not a regular file"},
        {script + "''", "--input-script needs a file name, got an empty value"},
        {script + WriteFile("nan.txt", "0.5 key right down\nnan key right up\n"),
         (folder / "nan.txt").string() + ":2: expected a finite time in seconds"},
        {script + WriteFile("bad.txt", "0.5 key right down\n1.0 key right sideways\n"),
         (folder / "bad.txt").string() + ":2: expected '<time> key"},
        {script + WriteFile("seeds.txt", "seed 1\nseed 2\n"),
         (folder / "seeds.txt").string() + ":2: expected one 'seed' line only"},
        {" --seed 4294967296", "--seed needs a whole number from 0 to 4294967295"},
        {" --record " + (folder / "none" / "rec.txt").string(),
         "--record '" + (folder / "none" / "rec.txt").string() + "': the folder '" +
             (folder / "none").string() + "' does not exist"},
        {" --record " + folder.string(), "--record '" + folder.string() + "' is a folder"},
        // As root, too, nothing replaces a device node or a FIFO, and no file goes under a file
        // or into a folder that takes none.
        {" --record /dev/null", "--record '/dev/null' is not a regular file"},
        {" --record " + fifo, "--record '" + fifo + "' is not a regular file"},
        {" --record " + device, "--record '" + device + "' is not a regular file"},
        {" --record " + plain + "/rec.txt",
         "--record '" + plain + "/rec.txt': '" + plain + "' is not a folder"},
        {" --record /proc/rec.txt",
         "--record '/proc/rec.txt': the folder '/proc' cannot be written"},
        {" --record " + longName, "--record '" + longName + "': the name is too long"},
        {" --record ''", "--record needs a file name, got an empty value"},
        {" --screenshot /dev/null", "--screenshot '/dev/null' is not a regular file"},
        {" --screenshot " + fifo, "--screenshot '" + fifo + "' is not a regular file"},
        {" --screenshot " + folder.string(), "--screenshot '" + folder.string() + "' is a folder"},
        {" --screenshot /proc/shot.png",
         "--screenshot '/proc/shot.png': the folder '/proc' cannot be written"},
        {" --screenshot ''", "--screenshot needs a PNG file name, got an empty value"},
    };
    const fs::path shot = folder / "shot.png";
    // A refused run loses nothing that was saved before it.
    const std::string saved = SavedProgress(folder);
    ASSERT_NE(saved, "unreadable");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment + c.arguments);
        // A run that waits on a FIFO ends here instead of holding up the suite.
        const RunResult run = RunGame("--headless --frames 5 --screenshot " + shot.string() +
                                          " --data-dir " + folder.string() + c.arguments,
                                      c.environment + " timeout 20 " + MEADOWDASH_EXE);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output.rfind("meadowdash: " + c.message, 0), 0U) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_FALSE(fs::exists(shot));
        EXPECT_EQ(SavedProgress(folder), saved);
    }
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
}

TEST_F(HeadlessRun, FramesThatCutTheScriptShortSaySoInOneLine) {
    const std::string script =
        WriteFile("long.txt", "0.10 key right down\n1.00 key right up\n3.00 back\n");
    // At 60 frames a second, 30 frames last half a second: the event at 0.10 is replayed, those at
    // 1.00 and 3.00 are not. The 200 frames further down last 3.33 seconds and reach all three.
    const RunResult cut = RunGame("--headless --frames 30 --input-script " + script +
                                  " --data-dir " + folder.string());
    EXPECT_EQ(cut.status, 0);
    EXPECT_EQ(cut.output,
              "meadowdash: --frames 30 ended the run before 2 input-script events were replayed\n");
    const RunResult whole = RunGame("--headless --frames 200 --input-script " + script +
                                    " --data-dir " + folder.string());
    EXPECT_EQ(whole.status, 0);
    EXPECT_EQ(whole.output, "");
}

// Steering about a level with a wandering wolf and two caves, with the pointer, the back key
// (the pause screen), the pad's A (which resumes), its stick and a focus change on the way.
constexpr const char* kSession =
    "day 20820\n"
    "3.40 key right down\n4.40 key right up\n4.50 key up down\n5.50 key up up\n"
    "5.60 pointer 800 450 down\n5.65 pointer 820 450 move\n5.70 pointer 820 450 up\n"
    "6.00 back\n6.50 pad a down\n6.55 pad a up\n6.60 key left down\n7.00 key left up\n"
    "7.10 stick 0 -0.75\n8.00 stick 0 0\n"
    "8.50 key down repeat\n8.60 focus lost\n8.80 focus gained\n9.00 quit\n";

// Every file of a folder with its content, by relative path.
std::map<std::string, std::string> FolderContent(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        files[fs::relative(entry.path(), folder).string()] =
            entry.is_regular_file() ? testing_support::ReadFile(entry.path()) : "(folder)";
    }
    return files;
}

// Saved data in a state of its own: the privacy question answered (or not) and a language
// picked (or not), which decide what the level shows over the board and in which words.
void SaveState(const fs::path& data, bool answered, const char* language) {
    fs::create_directories(data);
    engine::PreferenceStore store(data / "preferences.db");
    if (answered) {
        store.SetInt(GDPR::GDPRConsentPanel::prefFirstTimeKey, 0);
    }
    if (language != nullptr) {
        store.SetString(Localization::LanguageManager::LANGUAGE_KEY, language);
    }
    store.Commit();
}

// The game run with the environment's language settings naming locale alone, and an address
// opener of its own in bin (a link pressed on the way opens nothing on the machine).
std::string InLocale(const std::string& locale, const fs::path& bin) {
    fs::create_directories(bin);
    const fs::path opener = bin / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nexit 0\n";
    fs::permissions(opener, fs::perms::owner_all);
    return "env LC_ALL= LC_MESSAGES= LANG=" + locale + " PATH=" + bin.string() + ":\"$PATH\" " +
           MEADOWDASH_EXE;
}

// The recording carries what the session started from, the device's language and the saved
// data: it replays the same frames on a fresh folder and on one in another state, under another
// language, and leaves the folder as it was.
TEST_F(HeadlessRun, ARecordedSessionReplaysToTheSameLastFrameAnywhere) {
    const auto run = [&](const std::string& name, const std::string& arguments,
                         const std::string& locale) {
        const RunResult result = RunGame(
            "--headless --level 1 2 --window-size 640x360 --data-dir " + (folder / name).string() +
                " --screenshot " + (folder / (name + ".png")).string() + " " + arguments,
            InLocale(locale, folder / "bin"));
        EXPECT_EQ(result.status, 0) << name << ": " << result.output;
        EXPECT_EQ(result.output, "") << name;
        return testing_support::ReadFile(folder / (name + ".png"));
    };
    // Answered, and speaking the device's German.
    SaveState(folder / "played", true, nullptr);
    const fs::path recording = folder / "recording.txt";
    const std::string played =
        run("played",
            "--seed 4242 --input-script " + WriteFile("session.txt", kSession) + " --record " +
                recording.string(),
            "de_DE.UTF-8");
    const std::string script = testing_support::ReadFile(recording);
    // The daily level's day as the session gave it, so that a replay on another day plays it.
    EXPECT_EQ(script.rfind("seed 4242\nday 20820\nlanguage German\nsaved 1\npref int gdprfirst 0\n"
                           "3.400 key right down\n",
                           0),
              0U)
        << script;
    EXPECT_NE(script.find("\n5.700 pointer 820 450 up\n6.000 back\n6.500 pad a down\n"),
              std::string::npos)
        << script;
    EXPECT_NE(
        script.find("\n8.500 key down repeat\n8.600 focus lost\n8.800 focus gained\n9.000 quit\n"),
        std::string::npos)
        << script;
    ASSERT_FALSE(played.empty());

    fs::create_directories(folder / "fresh");
    SaveState(folder / "other", false, "French");
    for (const char* name : {"fresh", "other"}) {
        SCOPED_TRACE(name);
        const auto before = FolderContent(folder / name);
        EXPECT_TRUE(played == run(name, "--input-script " + recording.string(), "ru_RU.UTF-8"))
            << "the last frames differ";
        EXPECT_EQ(FolderContent(folder / name), before) << "the replay touched the saves";
    }

    // Without them the script plays on the folder's saves and in the replay's language: here
    // the privacy question opens over the level, in Russian.
    const std::size_t start = script.find("language");
    std::string inputOnly = script;
    inputOnly.erase(start, script.find("3.400") - start);
    EXPECT_FALSE(played == run("fresh", "--input-script " + WriteFile("input.txt", inputOnly),
                               "ru_RU.UTF-8"));

    // --seed overrides the recording's seed: the wolf wanders elsewhere.
    EXPECT_FALSE(played ==
                 run("reseeded", "--seed 1 --input-script " + recording.string(), "de_DE.UTF-8"))
        << "another seed drew the same last frame";
}

// Without HOME, and with no home in the password database either, there is no folder that
// belongs to the player: the run plays on, keeps its progress in memory, says so once, and
// leaves nothing in a shared folder or where it was started.
TEST_F(HeadlessRun, WithoutAnyHomeTheRunKeepsItsProgressInMemoryAndSaysSoOnce) {
    if (::getuid() != 0 || !fs::exists("/usr/bin/setpriv")) {
        GTEST_SKIP() << "needs root, to play as a user the system does not know";
    }
    const fs::path start = folder / "start";
    fs::create_directories(start);
    fs::permissions(folder, fs::perms::all);
    fs::permissions(start, fs::perms::all);
    // Where the saves once went without HOME; another run may have left one there.
    const fs::path shared = fs::temp_directory_path() / "meadowdash" / "preferences.db";
    const auto stamp = [&shared] {
        std::error_code error;
        return fs::last_write_time(shared, error);
    };
    const auto before = stamp();
    const RunResult run =
        RunGame("--headless --frames 3", "cd " + start.string() +
                                             " && timeout 20 setpriv --reuid=54321 --regid=54321 "
                                             "--clear-groups env -u HOME -u MEADOWDASH_DATA_DIR "
                                             "-u XDG_DATA_HOME MEADOWDASH_CACHE_DIR=" +
                                             (folder / "cache").string() + " " + MEADOWDASH_EXE);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              "[warning] No home folder and no data folder given: progress is kept for this run "
              "only\n");
    EXPECT_TRUE(fs::is_empty(start));
    EXPECT_EQ(stamp(), before);
}

// These runs name no data folder, as each is answered without playing.
TEST_F(HeadlessRun, UnknownOptionAndHelpAnswerLikeACommandLineTool) {
    EXPECT_EQ(RunGame("--bogus").status, 2);
    const RunResult help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    const RunResult version = RunGame("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("Meadowdash ", 0), 0U);
}

// Records every screen the game shows, so the test can read them after the run.
struct Observed {
    std::vector<MenuController::MenuID> screens;
};

// Adds an entry only when the screen differs from the last one noted, so a menu shown for 30
// frames counts once and returning to it counts again.
class Probe final : public engine::Component {
  public:
    explicit Probe(Observed& observed) : m_observed(observed) {}

  protected:
    void LateUpdate() override {
        // Looked up anew every frame; while there is no menu controller, nothing is noted.
        const auto* menus = GetScene().FindObjectOfType<MenuController>();
        if (menus != nullptr &&
            (m_observed.screens.empty() || m_observed.screens.back() != menus->CurrentMenu())) {
            m_observed.screens.push_back(menus->CurrentMenu());
        }
    }

  private:
    // Belongs to the test, which has to keep it alive until the run has returned.
    Observed& m_observed;
};

using MenuID = MenuController::MenuID;

TEST_F(HeadlessRun, InputScriptReplaysClicksAndTheBackKey) {
    // The main menu's play button is centred 355 pixels below the top; input scripts count y
    // from the top.
    const std::string script = WriteFile("play.txt",
                                         "0.50 pointer 800 355 down\n"
                                         "0.55 pointer 800 355 up\n"
                                         "1.00 back\n");
    // 90 frames are 1.5 seconds, which leaves half a second after the back key for the main menu
    // to return.
    CommandLine options = CommandLine::Parse(
        {"--headless", "--frames", "90", "--input-script", script, "--data-dir", folder.string()});
    ASSERT_TRUE(options.error.empty());
    Observed observed;
    // The callback builds the usual scene and then adds the probe, so the game itself runs
    // unchanged.
    const int status = DesktopApp::Run(options, MEADOWDASH_EXE,
                                       [&observed](engine::Scene& scene, const CommandLine&) {
                                           GameScene::Build(scene);
                                           scene.CreateNode("Probe").AddComponent<Probe>(observed);
                                       });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(observed.screens,
              (std::vector<MenuID>{MenuID::Main, MenuID::DifficultySelect, MenuID::Main}));
}

// Counts the frames played.
class FrameCounter final : public engine::Component {
  public:
    explicit FrameCounter(int& frames) : m_frames(frames) {}

  protected:
    void Update() override { ++m_frames; }

  private:
    int& m_frames;
};

TEST_F(HeadlessRun, AScriptWithoutFramesRunsUntilItsLastEventOrItsQuit) {
    // Both end past the 120 frames that a run without a script plays.
    const struct {
        const char* script;
        // At 60 frames a second the last event at 3.00 falls on frame 180 and the quit at 4.0 on
        // frame 240. The upper bounds leave a frame or two for the event to take effect.
        int fewestFrames;
        int mostFrames;
    } cases[] = {
        {"0.10 key right down\n2.90 pointer 800 355 down\n3.00 pointer 800 355 up\n", 180, 182},
        {"2.90 pointer 800 355 down\n3.00 pointer 800 355 up\n4.0 quit\n", 240, 241},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string script = WriteFile("script.txt", c.script);
        const CommandLine options = CommandLine::Parse(
            {"--headless", "--input-script", script, "--data-dir", folder.string()});
        // Fresh for each case, or the second could pass on the screens of the first.
        Observed observed;
        int frames = 0;
        const int status =
            DesktopApp::Run(options, MEADOWDASH_EXE, [&](engine::Scene& scene, const CommandLine&) {
                GameScene::Build(scene);
                scene.CreateNode("Probe").AddComponent<Probe>(observed);
                scene.CreateNode("Counter").AddComponent<FrameCounter>(frames);
            });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(observed.screens.back(), MenuID::DifficultySelect)
            << "the click at 3 s was not replayed";
        EXPECT_GE(frames, c.fewestFrames);
        EXPECT_LE(frames, c.mostFrames);
    }
}

}  // namespace

namespace {

// Whether the run's player answered the privacy question, and the pack last played (0 also when
// none was), as the run left them in the folder's saved data.
std::pair<bool, int> AnswerAndLastPack(const fs::path& dataFolder) {
    engine::Engine engine;
    engine.UsePreferenceStore(
        std::make_unique<engine::PreferenceStore>(dataFolder / "preferences.db"));
    return {engine.GetPreferences().HasKey(GDPR::GDPRConsentPanel::prefFirstTimeKey),
            GameStats::LastPackPlayed()};
}

TEST(HeadlessRunFresh, ALevelAskedForOnAFreshFolderWaitsForThePrivacyAnswer) {
    const engine_test::TempFolder temp;
    const fs::path unanswered = temp.Path() / "unanswered";
    const fs::path answered = temp.Path() / "answered";
    fs::create_directories(unanswered);
    fs::create_directories(answered);
    const std::string level = " --headless --level 1 2 --frames 60 --data-dir ";
    RunResult run = RunGame(level + unanswered.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(AnswerAndLastPack(unanswered), std::make_pair(false, 0))
        << "no level ran behind the question";

    // The question shows its focus at once: the first Enter answers it.
    const fs::path script = temp.Path() / "enter.txt";
    std::ofstream(script) << "0.2 key return down\n0.25 key return up\n";
    run = RunGame(level + answered.string() + " --input-script " + script.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(AnswerAndLastPack(answered), std::make_pair(true, 1))
        << "the answer let the level start";
}

}  // namespace
