#include "actors/BuildingCave.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "actors/CharacterMotor.h"
#include "actors/PlayerController.h"
#include "board/Grid.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "common/UpdateManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Random.h"

namespace {

// Binary fractions, so that timers add up exactly: the 1 s entry is 64 glide frames.
constexpr float kFrame = 1.0F / 64.0F;
constexpr int kFramesPerSecond = 64;
const engine::Vector3 kRabbitScale{1.5F, 1.5F, 1.0F};
const CellIndex kStart{2, 2};
const CellIndex kEntrance{3, 2};

struct CellOrder {
    bool operator()(const CellIndex& a, const CellIndex& b) const {
        return std::tie(a.x, a.y) < std::tie(b.x, b.y);
    }
};
using CellSet = std::set<CellIndex, CellOrder>;

void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4F);
    EXPECT_NEAR(actual.y, expected.y, 1e-4F);
    EXPECT_NEAR(actual.z, expected.z, 1e-4F);
}

// Steers the rabbit every frame from its Update, as the joystick does while it is held.
class Steering final : public engine::Component {
  public:
    engine::Ref<PlayerController> player;
    engine::Vector2 direction{1.0F, 0.0F};
    bool holding = true;

  protected:
    void Update() override {
        if (holding && player) {
            player->Move(direction);
        }
    }
};

// An 8 x 6 board of unit cells from the origin, a gliding rabbit on (2, 2) and a cave to its
// right on (3, 2), the one the rabbit pushes into.
class BuildingCaveTest : public testing::Test {
  protected:
    void SetUp() override {
        UpdateManager::ResetClock();
        engine::Random::Seed(20240611U);
        grid.m_matrixSize = {8, 6};
        controller.m_grid = &grid;
        rabbit.SetActive(false);
        rabbit.SetTag("Player");
        rabbit.SetLocalScale(kRabbitScale);
        rabbitCell = &rabbit.AddComponent<GridObject>();
        motor = &rabbit.AddComponent<CharacterMotor>();
        motor->m_movementType = MovementType::Constant;
        motor->m_constantMovementSpeed = 4.0F;
        player = &rabbit.AddComponent<PlayerController>();
        rabbitCell->Snap(&grid, kStart);
        rabbit.SetActive(true);
        player->Reset();
        entrance = &AddCave(kEntrance);
    }
    void TearDown() override { UpdateManager::ResetClock(); }

    BuildingCave& AddCave(const CellIndex& cell) {
        engine::Node& node = Place(cell, "Cave");
        return node.AddComponent<BuildingCave>();
    }

    engine::Node& Place(const CellIndex& cell, const std::string& tag) {
        engine::Node& node = scene.CreateNode(tag);
        node.SetTag(tag);
        node.AddComponent<GridObject>().Snap(&grid, cell);
        return node;
    }

    void Trees(const std::vector<CellIndex>& cells) {
        for (const CellIndex& cell : cells) {
            Place(cell, "Tree");
        }
    }

    Steering& Steer() {
        Steering& steering = scene.CreateNode("input").AddComponent<Steering>();
        steering.player = player;
        return steering;
    }

    void Frames(int count, float dt = kFrame) {
        for (int k = 0; k < count; ++k) {
            engine.Tick(dt);
        }
    }

    static engine::Vector3 Centre(const CellIndex& cell) {
        return {static_cast<float>(cell.x) + 0.5F, static_cast<float>(cell.y) + 0.5F, 0.0F};
    }

    // One push into the entrance with an instant entry, from a rabbit back at rest on its start
    // cell. Returns the cell the rabbit lands on (the hop's target, or the exit cave itself
    // when there is no hop), or none when nothing happened.
    std::optional<CellIndex> EnterOnce() {
        motor->Reset();
        rabbitCell->Snap(kStart);
        entrance->m_totalDuration = 0.0F;
        entrance->Interact(*rabbitCell);
        if (rabbitCell->Index() == kStart) {
            EXPECT_FALSE(motor->Busy());
            EXPECT_EQ(entrance->RoutineCount(), 0U);
            EXPECT_EQ(rabbit.Position(), Centre(kStart));
            return std::nullopt;
        }
        return rabbitCell->Index();
    }

    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    UpdateManager& clock = scene.CreateNode("clock").AddComponent<UpdateManager>();
    Grid& grid = scene.CreateNode("grid").AddComponent<Grid>();
    GridObjectsController& controller =
        scene.CreateNode("controller").AddComponent<GridObjectsController>();
    engine::Node& rabbit = scene.CreateNode("rabbit");
    GridObject* rabbitCell = nullptr;
    CharacterMotor* motor = nullptr;
    PlayerController* player = nullptr;
    BuildingCave* entrance = nullptr;
};

TEST_F(BuildingCaveTest, GlideIntoACaveEntersOverHalfTheDurationAndHopsOutOfTheOther) {
    // The exit in the far corner, hemmed in but for its left neighbour.
    const CellIndex exit{7, 5};
    AddCave(exit);
    Trees({{7, 4}, {6, 4}});
    // Shrinks to nothing at mid-entry and is back to full size at its end.
    entrance->m_scaleCurve = engine::AnimationCurve{{0.0F, 0.0F}, {0.5F, 1.0F}, {1.0F, 0.0F}};
    EXPECT_EQ(entrance->Player(), player);
    Steering& input = Steer();

    // The first frame pushes into the cave from the cell's centre; the cave takes the rabbit
    // over and counts that frame as the first of the entry.
    const engine::Vector3 pushedFrom = rabbit.Position();
    ASSERT_EQ(pushedFrom, Centre(kStart));
    Frames(1);
    EXPECT_TRUE(motor->Busy());
    EXPECT_EQ(entrance->RoutineCount(), 1U);

    // Half a second in, with the stick still held: halfway there by the curve alone, shrunk.
    Frames(kFramesPerSecond / 2 - 1);
    ExpectNear(rabbit.Position(), engine::Vector3::Lerp(pushedFrom, Centre(kEntrance), 0.5F));
    ExpectNear(rabbit.LocalScale(), engine::Vector3::Zero());
    EXPECT_TRUE(motor->Busy());
    EXPECT_EQ(rabbitCell->Index(), kStart);

    // One second in: on the cave, and still registered where it pushed from.
    Frames(kFramesPerSecond / 2);
    ExpectNear(rabbit.Position(), Centre(kEntrance));
    ExpectNear(rabbit.LocalScale(), kRabbitScale);
    EXPECT_EQ(rabbitCell->Index(), kStart);
    EXPECT_TRUE(motor->Busy());

    // The next frame puts it on the exit cave, hopping to the one free neighbour.
    input.holding = false;
    Frames(1);
    EXPECT_EQ(entrance->RoutineCount(), 0U);
    EXPECT_EQ(motor->PreviousPosition(), exit);
    EXPECT_EQ(rabbitCell->Index(), CellIndex(6, 5));
    EXPECT_TRUE(motor->Busy());  // the hop's own
    Frames(kFramesPerSecond);
    EXPECT_EQ(rabbit.Position(), Centre({6, 5}));
    EXPECT_FALSE(motor->Busy());
    EXPECT_EQ(rabbit.LocalScale(), kRabbitScale);
}

TEST_F(BuildingCaveTest, PausedGameClockHoldsTheEntryWhereItIs) {
    AddCave({6, 4});
    Steer();
    Frames(kFramesPerSecond / 4);  // a quarter of a second into the entry
    const engine::Vector3 held = rabbit.Position();
    ASSERT_TRUE(motor->Busy());
    ASSERT_NE(held, Centre(kEntrance));

    // Gliding runs on the engine's clock, but the rabbit is busy: nothing moves it.
    UpdateManager::timeScale = 0.0F;
    Frames(4 * kFramesPerSecond);
    EXPECT_EQ(rabbit.Position(), held);
    EXPECT_TRUE(motor->Busy());
    EXPECT_EQ(rabbitCell->Index(), kStart);

    UpdateManager::timeScale = 1.0F;
    Frames(3 * kFramesPerSecond / 4);
    ExpectNear(rabbit.Position(), Centre(kEntrance));
    EXPECT_EQ(entrance->RoutineCount(), 1U);
    Frames(1);
    EXPECT_EQ(entrance->RoutineCount(), 0U);
    EXPECT_EQ(motor->PreviousPosition(), CellIndex(6, 4));
}

TEST_F(BuildingCaveTest, ExitIsDrawnUniformlyAmongTheOtherCaves) {
    const std::vector<CellIndex> exits{{6, 1}, {1, 4}, {5, 4}};
    for (const CellIndex& cell : exits) {
        AddCave(cell);
    }
    constexpr int kTrials = 600;
    std::map<CellIndex, int, CellOrder> counts;
    for (int k = 0; k < kTrials; ++k) {
        ASSERT_TRUE(EnterOnce().has_value());
        ++counts[motor->PreviousPosition()];
    }
    ASSERT_EQ(counts.size(), exits.size());  // never the entrance itself
    for (const CellIndex& cell : exits) {
        EXPECT_NEAR(counts[cell], kTrials / 3, kTrials / 10) << cell;
    }
}

TEST_F(BuildingCaveTest, WithTwoCavesEachLeadsToTheOther) {
    BuildingCave& far = AddCave({6, 4});
    for (int k = 0; k < 20; ++k) {
        ASSERT_TRUE(EnterOnce().has_value());
        EXPECT_EQ(motor->PreviousPosition(), CellIndex(6, 4));
    }
    entrance = &far;
    for (int k = 0; k < 20; ++k) {
        ASSERT_TRUE(EnterOnce().has_value());
        EXPECT_EQ(motor->PreviousPosition(), kEntrance);
    }
}

TEST_F(BuildingCaveTest, HemmedInExitIsPassedOverForOneThatCanTakeTheRabbit) {
    const CellIndex hemmed{6, 4};
    AddCave(hemmed);
    Trees({{5, 3}, {6, 3}, {7, 3}, {5, 4}, {7, 4}, {5, 5}, {6, 5}, {7, 5}});
    AddCave({1, 4});
    for (int k = 0; k < 30; ++k) {
        ASSERT_TRUE(EnterOnce().has_value());
        EXPECT_EQ(motor->PreviousPosition(), CellIndex(1, 4));
    }
}

TEST_F(BuildingCaveTest, SingleCaveBlocksTheGlideLikeARock) {
    Steer();
    Frames(kFramesPerSecond);
    EXPECT_FALSE(motor->Busy());
    EXPECT_EQ(rabbitCell->Index(), kStart);
    EXPECT_EQ(rabbit.LocalScale(), kRabbitScale);
    EXPECT_LT(rabbit.Position().x, 3.0F);
    EXPECT_EQ(entrance->RoutineCount(), 0U);
}

TEST_F(BuildingCaveTest, WhicheverCharacterPushesInTheRabbitIsTeleported) {
    AddCave({6, 4});
    GridObject& wolf = *Place({3, 3}, "Wolf").GetComponent<GridObject>();
    entrance->m_totalDuration = 0.0F;
    entrance->Interact(wolf);
    EXPECT_EQ(motor->PreviousPosition(), CellIndex(6, 4));
    EXPECT_EQ(wolf.Index(), CellIndex(3, 3));
}

// ---- where the rabbit lands ---------------------------------------------------------------

struct LandingCase {
    const char* name;
    CellIndex exit;
    std::vector<CellIndex> trees;
    std::vector<CellIndex> treasures;
    std::vector<std::string> landOn;
    bool eightDirections;
    // Every landing cell seen over the trials; empty when the push must do nothing.
    CellSet expected;
};

void PrintTo(const LandingCase& c, std::ostream* os) {
    *os << c.name;
}

class CaveLandingTest : public BuildingCaveTest, public testing::WithParamInterface<LandingCase> {};

TEST_P(CaveLandingTest, LandsOnlyOnFreeStraightNeighboursOrTheCaveItself) {
    const LandingCase& c = GetParam();
    AddCave(c.exit);
    Trees(c.trees);
    for (const CellIndex& cell : c.treasures) {
        Place(cell, "Treasure");
    }
    entrance->m_playerCanLandOnTags = c.landOn;
    entrance->m_randomFrom8Directions = c.eightDirections;

    CellSet seen;
    for (int k = 0; k < 60; ++k) {
        if (const std::optional<CellIndex> landed = EnterOnce()) {
            seen.insert(*landed);
            // Landing on the cave itself needs no hop; every other landing is a hop from it.
            EXPECT_EQ(motor->Busy(), *landed != c.exit);
            if (*landed != c.exit) {
                EXPECT_EQ(motor->PreviousPosition(), c.exit);
            } else {
                EXPECT_EQ(rabbit.Position(), Centre(c.exit));
            }
        }
    }
    EXPECT_EQ(seen, c.expected);
}

const std::vector<CellIndex> kAroundFiveThree{{4, 2}, {5, 2}, {6, 2}, {4, 3},
                                              {6, 3}, {4, 4}, {5, 4}, {6, 4}};

INSTANTIATE_TEST_SUITE_P(
    Cells, CaveLandingTest,
    testing::Values(LandingCase{"open_ground_gives_the_four_straight_neighbours",
                                {5, 3},
                                {},
                                {},
                                {},
                                true,
                                {{4, 3}, {6, 3}, {5, 2}, {5, 4}}},
                    LandingCase{"board_corner", {7, 5}, {}, {}, {}, true, {{6, 5}, {7, 4}}},
                    LandingCase{"one_straight_neighbour_free_with_free_diagonals",
                                {5, 3},
                                {{4, 3}, {5, 2}, {5, 4}},
                                {},
                                {},
                                true,
                                {{6, 3}}},
                    LandingCase{"one_straight_neighbour_free_four_directions",
                                {5, 3},
                                {{4, 3}, {5, 2}, {5, 4}},
                                {},
                                {},
                                false,
                                {{6, 3}}},
                    LandingCase{"landing_tag_lets_the_rabbit_onto_an_item",
                                {5, 3},
                                {{4, 3}, {5, 2}, {5, 4}},
                                {{6, 3}},
                                {"Treasure"},
                                true,
                                {{6, 3}}},
                    LandingCase{"item_without_its_landing_tag_blocks",
                                {5, 3},
                                {{4, 3}, {5, 2}, {5, 4}},
                                {{6, 3}},
                                {},
                                true,
                                {}},
                    LandingCase{"only_diagonals_free_cannot_be_reached_by_one_hop",
                                {5, 3},
                                {{4, 3}, {6, 3}, {5, 2}, {5, 4}},
                                {},
                                {},
                                true,
                                {}},
                    LandingCase{"hemmed_in_cave_tag_landable_stays_on_the_cave",
                                {5, 3},
                                kAroundFiveThree,
                                {},
                                {"Cave"},
                                true,
                                {{5, 3}}},
                    LandingCase{"hemmed_in_cave_tag_landable_four_directions",
                                {5, 3},
                                kAroundFiveThree,
                                {},
                                {"Cave"},
                                false,
                                {}},
                    LandingCase{"hemmed_in", {5, 3}, kAroundFiveThree, {}, {}, true, {}}),
    [](const testing::TestParamInfo<LandingCase>& info) { return std::string(info.param.name); });

}  // namespace
