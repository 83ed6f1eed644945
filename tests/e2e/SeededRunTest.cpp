#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "board/GridObject.h"
#include "common/SceneTags.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "flow/MenuController.h"
#include "session/GameplaySession.h"
#include "support/ShippedGame.h"

namespace {

using MenuID = MenuController::MenuID;

// Everything a player could tell two runs apart by, at the end of one frame.
struct FrameState {
    CellIndex rabbitCell;
    engine::Vector3 rabbit;
    std::vector<engine::Vector3> wolves;
    float secondsLeft = 0.0F;
    std::int32_t carrots = 0;
    std::int32_t meat = 0;
    std::int32_t treasures = 0;
    MenuID screen = MenuID::Main;

    bool operator==(const FrameState&) const = default;

    std::string Describe() const {
        std::ostringstream out;
        out << "rabbit " << rabbitCell.x << "," << rabbitCell.y << " at " << rabbit.x << ","
            << rabbit.y << "; wolves";
        for (const engine::Vector3& wolf : wolves) {
            out << " " << wolf.x << "," << wolf.y;
        }
        out << "; clock " << secondsLeft << "; counters " << carrots << "/" << meat << "/"
            << treasures << "; screen " << static_cast<int>(screen);
        return out.str();
    }
};

// Steering held from a frame on, until the next row's frame.
struct Steer {
    int fromFrame;
    float x;
    float y;
};

// Right from the start cell into the cave two cells on, then about the board; the wolves
// wander on their own meanwhile.
const std::vector<Steer> kSteering{
    {0, 0.0F, 0.0F},    {200, 1.0F, 0.0F}, {300, 0.0F, 1.0F}, {380, -1.0F, 0.0F},
    {460, 0.0F, -1.0F}, {540, 1.0F, 0.0F}, {640, 0.0F, 0.0F},
};
constexpr int kFrames = 900;

// One whole run of the shipped game in an engine of its own, so that runs can follow each
// other within one test.
class SeededRun final : public testing_support::ShippedGame {
  public:
    std::vector<FrameState> Play(std::uint32_t seed) {
        SetUp();
        engine::Random::Seed(seed);
        // A level with a wandering wolf and two caves.
        BuildGame(engine::Vector2Int(1, 2), 0);
        std::vector<FrameState> frames;
        frames.reserve(kFrames);
        std::size_t steer = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            while (steer + 1 < kSteering.size() && kSteering[steer + 1].fromFrame <= frame) {
                ++steer;
            }
            engine.GetInput().SetDeviceAxis(engine::Input::kHorizontal, kSteering[steer].x);
            engine.GetInput().SetDeviceAxis(engine::Input::kVertical, kSteering[steer].y);
            Frames(1);
            frames.push_back(State());
        }
        TearDown();
        return frames;
    }

  private:
    void TestBody() override {}

    FrameState State() {
        engine::Scene& scene = engine.GetScene();
        FrameState state;
        if (const engine::Node* rabbit = scene.FindWithTag(SceneTags::kPlayer)) {
            state.rabbitCell = rabbit->GetComponent<GridObject>()->Index();
            state.rabbit = rabbit->Position();
        }
        for (const engine::Node* wolf : scene.FindNodesWithTag(SceneTags::kWolf)) {
            state.wolves.push_back(wolf->Position());
        }
        state.secondsLeft = GameplaySession::SecondsLeft();
        state.carrots = GameplaySession::GetStat(StatsType::Carrot);
        state.meat = GameplaySession::GetStat(StatsType::Meat);
        state.treasures = GameplaySession::GetStat(StatsType::Treasure);
        if (const auto* menus = scene.FindObjectOfType<MenuController>()) {
            state.screen = menus->CurrentMenu();
        }
        return state;
    }
};

std::vector<FrameState> PlaySeed(std::uint32_t seed) {
    SeededRun run;
    return run.Play(seed);
}

// A cave sends the rabbit across the board in one frame.
bool WentThroughACave(const std::vector<FrameState>& frames) {
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const CellIndex step = frames[i].rabbitCell - frames[i - 1].rabbitCell;
        if (std::abs(step.x) + std::abs(step.y) > 1) {
            return true;
        }
    }
    return false;
}

std::vector<std::vector<engine::Vector3>> WolfPaths(const std::vector<FrameState>& frames) {
    std::vector<std::vector<engine::Vector3>> paths;
    paths.reserve(frames.size());
    for (const FrameState& frame : frames) {
        paths.push_back(frame.wolves);
    }
    return paths;
}

TEST(SeededRun, TheSameSeedAndInputPlayTheSameRunFrameForFrameAndAnotherSeedDoesNot) {
    const std::vector<FrameState> first = PlaySeed(1234);
    const std::vector<FrameState> again = PlaySeed(1234);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i], again[i])
            << "frame " << i << ":\n  " << first[i].Describe() << "\n  " << again[i].Describe();
    }
    // The run went where the randomness is: a wolf that moved, a cave, the level's clock.
    ASSERT_FALSE(first.back().wolves.empty());
    EXPECT_NE(first.front().wolves, first.back().wolves);
    EXPECT_TRUE(WentThroughACave(first));
    EXPECT_LT(first.back().secondsLeft, first.front().secondsLeft);

    const std::vector<FrameState> other = PlaySeed(98765);
    EXPECT_NE(WolfPaths(first), WolfPaths(other));
}

}  // namespace
