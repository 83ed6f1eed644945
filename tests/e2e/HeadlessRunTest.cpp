#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "desktop/CommandLine.h"
#include "desktop/DesktopApp.h"
#include "engine/Engine.h"
#include "engine/Png.h"
#include "scene/ClickCounter.h"
#include "scene/DemoScene.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string output;
};

RunResult RunGame(const std::string& arguments) {
    const std::string command = std::string(MEADOWDASH_EXE) + " " + arguments + " 2>&1";
    RunResult result;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        return result;
    }
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        result.output += buffer;
    }
    const int raw = pclose(pipe.release());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

class HeadlessRun : public testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("meadowdash-e2e-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string WriteFile(const std::string& name, const std::string& text) const {
        const fs::path path = folder / name;
        std::ofstream(path) << text;
        return path.string();
    }

    fs::path folder;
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
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture->Height(); y += 7) {
        for (int x = 0; x < picture->Width(); x += 7) {
            const engine::Color c = picture->GetPixel(x, y);
            colours.insert((c.R8() << 16U) | (c.G8() << 8U) | c.B8());
        }
    }
    EXPECT_GT(colours.size(), 100U) << "the screenshot is nearly one flat colour";
}

TEST_F(HeadlessRun, BadInputScriptStopsBeforeTheFirstFrameWithFileAndLine) {
    const std::string script = WriteFile("bad.txt", "0.5 key right down\n1.0 key right sideways\n");
    const RunResult run = RunGame("--headless --frames 10 --input-script " + script +
                                  " --data-dir " + folder.string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find(script + ":2: expected"), std::string::npos) << run.output;
}

TEST_F(HeadlessRun, UnknownOptionAndHelpAnswerLikeACommandLineTool) {
    EXPECT_EQ(RunGame("--bogus").status, 2);
    const RunResult help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    const RunResult version = RunGame("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("Meadowdash ", 0), 0U);
}

// Records what the demo scene shows, every frame, so the test can read it after the run.
struct Observed {
    int clicks = -1;
    float rabbitX = 0.0F;
    float startX = 0.0F;
};

class Probe final : public engine::Component {
  public:
    explicit Probe(Observed& observed) : m_observed(observed) {}

  protected:
    void Start() override {
        if (engine::Node* rabbit = GetScene().Find("Rabbit")) {
            m_observed.startX = rabbit->Position().x;
        }
    }
    void LateUpdate() override {
        if (engine::Node* button = GetScene().Find("Button")) {
            m_observed.clicks = button->GetComponent<ClickCounter>()->Count();
        }
        if (engine::Node* rabbit = GetScene().Find("Rabbit")) {
            m_observed.rabbitX = rabbit->Position().x;
        }
    }

  private:
    Observed& m_observed;
};

TEST_F(HeadlessRun, InputScriptReplaysKeysAndClicks) {
    // The button sits in the bottom-right corner; input scripts count y from the top.
    const std::string script = WriteFile("play.txt",
                                         "0.10 key right down\n"
                                         "0.60 key right up\n"
                                         "0.80 pointer 1400 808 down\n"
                                         "0.85 pointer 1400 808 up\n"
                                         "1.00 pointer 1400 808 down\n"
                                         "1.00 pointer 1400 808 up\n");
    CommandLine options = CommandLine::Parse(
        {"--headless", "--frames", "90", "--input-script", script, "--data-dir", folder.string()});
    ASSERT_TRUE(options.error.empty());
    Observed observed;
    const int status = DesktopApp::Run(options, MEADOWDASH_EXE,
                                       [&observed](engine::Scene& scene, const CommandLine&) {
                                           DemoScene::Build(scene);
                                           scene.CreateNode("Probe").AddComponent<Probe>(observed);
                                       });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(observed.clicks, 2);
    // Half a second to the right at three units a second.
    EXPECT_NEAR(observed.rabbitX - observed.startX, 1.5F, 0.1F);
}

}  // namespace
