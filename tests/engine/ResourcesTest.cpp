/*
 * Resource names are turned into files below one root folder here, and the root itself is picked
 * from several candidates. The fixture points the shared root at a temporary tree and puts the
 * earlier root back afterwards, so each test starts from the same small set of files. The tests
 * load texts and pictures by name and count the log entries that go with a refused name or a bad
 * picture. The last ones walk FindRoot through its candidates in order of preference.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>

#include "engine/Log.h"
#include "engine/PlantedFifo.h"
#include "engine/Png.h"
#include "engine/ScopedEnv.h"
#include "engine/TempFolder.h"

namespace engine {
namespace {

// Parent folders are made first because an ofstream does not create them and would fail without a
// word.
void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The root is static state that outlives the test, so it is saved before it is replaced;
        // the temporary folder will be gone when the next test runs.
        m_previousRoot = Resources::Root();
        Resources::SetRoot(m_folder / "data");
        WriteText(m_folder / "data/Levels/level_0_3.xml", "<level/>");
        // The three escaped bytes are the UTF-8 byte order mark. The last escape ends by itself
        // because h is not a hex digit; a text starting with a to f would be swallowed into it.
        WriteText(m_folder / "data/Languages/values_de.txt", "\xEF\xBB\xBFhallo=Hallo");
        WriteText(m_folder / "data/both.txt", "from txt");
        WriteText(m_folder / "data/both.xml", "from xml");
        WriteText(m_folder / "data/notes.md", "exact");
        // Lies beside the root, not below it, so the name "../secret" leads to a file that exists
        // and getting nothing for it means a refusal, not a miss.
        WriteText(m_folder / "secret.txt", "outside");
    }
    void TearDown() override { Resources::SetRoot(m_previousRoot); }

    engine_test::TempFolder m_folder;
    std::filesystem::path m_previousRoot;
};

TEST_F(ResourcesTest, TextIsFoundByNameWithoutExtension) {
    EXPECT_EQ(Resources::LoadText("Levels/level_0_3"), "<level/>");
    // The byte order mark some editors write is not part of the text.
    EXPECT_EQ(Resources::LoadText("Languages/values_de"), "hallo=Hallo");
    // Both both.txt and both.xml exist, and the txt file wins.
    EXPECT_EQ(Resources::LoadText("both"), "from txt");
    EXPECT_EQ(Resources::LoadText("notes.md"), "exact");
    EXPECT_EQ(Resources::LoadText("Levels/level_0_3.xml"), "<level/>");
}

TEST_F(ResourcesTest, MissingResourcesGiveNothingQuietly) {
    Log::Capture log;
    EXPECT_EQ(Resources::LoadText("Levels/level_9_9"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("Levels"), std::nullopt);  // a folder is not a resource
    // The name exists as a text but not as a picture, so the lookup depends on the kind asked for.
    EXPECT_EQ(Resources::LoadTexture("Levels/level_0_3"), std::nullopt);
    EXPECT_TRUE(log.Entries().empty());

    // The level file is still on disk; without a root it can no longer be reached by its name.
    Resources::SetRoot({});
    EXPECT_EQ(Resources::LoadText("Levels/level_0_3"), std::nullopt);
}

// A FIFO or a device where a resource is looked for is passed over, never waited on.
TEST_F(ResourcesTest, AFifoOrADeviceAtAResourcesNameGivesNothingAndNeverBlocks) {
    const engine_test::PlantedFifo fifo(m_folder / "data/Levels/level_0_4.xml");
    std::filesystem::create_symlink(fifo.Path(), m_folder / "data/Levels/level_0_5.xml");
    std::filesystem::create_symlink("/dev/zero", m_folder / "data/Levels/level_0_6.xml");
    // Reading /dev/zero never comes to an end, so a loader that followed this link and read until
    // the end of the file would hang.
    std::filesystem::create_symlink("/dev/zero", m_folder / "data/dark.png");
    EXPECT_TRUE(fifo.ReturnsWithoutBlocking([] {
        for (const char* name : {"Levels/level_0_4", "Levels/level_0_5", "Levels/level_0_6"}) {
            EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
        }
        EXPECT_EQ(Resources::LoadTexture("dark"), std::nullopt);
    }));
}

// Levels is checked before Languages: the empty folder lacks both, and only the first is reported.
TEST_F(ResourcesTest, AFolderServesAsTheRootOnlyWithTheGamesLevelsAndLanguages) {
    std::filesystem::create_directories(m_folder / "empty");
    std::filesystem::create_directories(m_folder / "levels-only/Levels");
    const struct {
        std::filesystem::path folder;
        std::optional<std::string> problem;
    } cases[] = {
        {m_folder / "data", std::nullopt},
        {m_folder / "empty", "holds no Levels folder"},
        {m_folder / "levels-only", "holds no Languages folder"},
        {m_folder / "secret.txt", "is not a folder"},
        {m_folder / "nowhere", "does not exist"},
        {"", "does not exist"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Resources::Unusable(c.folder), c.problem) << c.folder;
    }
}

TEST_F(ResourcesTest, NamesLeavingTheRootAreRefusedWithOneWarning) {
    // The name with the embedded null needs its length, 9, spelled out; made from the literal
    // alone the view would stop at "both", which is a valid name. "Levels/.." stays within the
    // tree and "../x" matches no file, yet both are refused, so the name is judged and not what is
    // on disk.
    for (const std::string_view name : std::initializer_list<std::string_view>{
             "../secret", "../x", "/etc/passwd", "Levels/../../x", "Levels/..", "..", "a\\b",
             "..\\secret", "", std::string_view("both\0.txt", 9)}) {
        Log::Capture log;
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
        EXPECT_EQ(Resources::LoadTexture(name), std::nullopt) << name;
        // One entry for the text and one for the texture. Together with the count below, this
        // shows that nothing but the refusal was logged.
        EXPECT_EQ(log.Entries().size(), 2U) << name;
        EXPECT_EQ(log.Count("Resource name refused, it leaves the resource folder"), 2) << name;
    }
    // Dots inside a name are not a parent folder.
    EXPECT_EQ(Resources::LoadText("./both"), "from txt");
}

TEST_F(ResourcesTest, PicturesLoadFromPng) {
    Texture2D texture(2, 1);
    texture.SetPixel(1, 0, Color::FromHex(0x123456));
    ASSERT_TRUE(Png::WriteFile(m_folder / "data/Levels/preview.png", texture));
    EXPECT_EQ(Resources::LoadTexture("Levels/preview"), texture);

    // A picture that is found but cannot be decoded gives nothing, as a missing one does, but
    // leaves one log entry.
    WriteText(m_folder / "data/fake.png", "not a picture");
    Log::Capture log;
    EXPECT_EQ(Resources::LoadTexture("fake"), std::nullopt);
    EXPECT_EQ(log.Count("PNG data could not be decoded"), 1);
}

TEST_F(ResourcesTest, FindRootPrefersOverrideThenEnvironmentThenBesideTheExecutable) {
    // The program file itself is never created in this test; its path only serves to find the data
    // folder beside it.
    const std::filesystem::path exe = m_folder / "bin/meadowdash";
    std::filesystem::create_directories(m_folder / "bin/data");
    std::filesystem::create_directories(m_folder / "env");
    std::filesystem::create_directories(m_folder / "given");
    {
        const engine_test::ScopedEnv env("MEADOWDASH_RESOURCES", (m_folder / "env").string());
        EXPECT_EQ(Resources::FindRoot(exe, m_folder / "given"), m_folder / "given");
        EXPECT_EQ(Resources::FindRoot(exe), m_folder / "env");

        Log::Capture log;
        // An override that does not exist is not final: it is logged, and the search goes on with
        // the environment.
        EXPECT_EQ(Resources::FindRoot(exe, m_folder / "nowhere"), m_folder / "env");
        EXPECT_EQ(log.Count("Resource folder given on the command line does not exist"), 1);
    }
    {
        const engine_test::ScopedEnv env("MEADOWDASH_RESOURCES", (m_folder / "nowhere").string());
        Log::Capture log;
        EXPECT_EQ(Resources::FindRoot(exe), m_folder / "bin/data");
        EXPECT_EQ(log.Count("Resource folder named by MEADOWDASH_RESOURCES does not exist"), 1);
    }
    // Removed, not just left alone, so that a value set in the shell that runs the tests cannot
    // decide the outcome.
    const engine_test::ScopedEnv env("MEADOWDASH_RESOURCES", std::nullopt);
    EXPECT_EQ(Resources::FindRoot(exe), m_folder / "bin/data");
}

#ifdef MEADOWDASH_INSTALL_DATADIR_FROM_BINDIR
// An installed prefix is found from the program's own folder, wherever the prefix was moved to,
// and a link to the program leads to the prefix it points into.
TEST_F(ResourcesTest, FindRootFindsTheShareFolderOfTheProgramsPrefix) {
    const engine_test::ScopedEnv env("MEADOWDASH_RESOURCES", std::nullopt);
    const std::filesystem::path prefix = m_folder / "moved/prefix";
    const std::filesystem::path exe = prefix / "bin/meadowdash";
    const std::filesystem::path share =
        (exe.parent_path() / MEADOWDASH_INSTALL_DATADIR_FROM_BINDIR).lexically_normal();
    // An empty file is enough for the program, but it has to exist, as the link made below must
    // lead to something real.
    WriteText(exe, "");
    std::filesystem::create_directories(share);
    EXPECT_EQ(Resources::FindRoot(exe), std::filesystem::canonical(share));

    // No data folder lies beside the link, so the right answer can only come from following it to
    // the program.
    std::filesystem::create_directories(m_folder / "links");
    std::filesystem::create_symlink(exe, m_folder / "links/meadowdash");
    EXPECT_EQ(Resources::FindRoot(m_folder / "links/meadowdash"),
              std::filesystem::canonical(share));
}
#endif

}  // namespace
}  // namespace engine
