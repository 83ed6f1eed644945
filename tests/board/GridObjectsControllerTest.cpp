/*
 * Exercises the static registry of grid objects and the board queries built on it: what is
 * registered and in which order, what stands on a cell, and which cells or offsets a random draw
 * may return. Objects enter and leave the registry as they are activated and deactivated, so the
 * tests change the scene and then read the registry through small helpers. The registry is shared
 * by all tests in the process, so each scene has to empty it on teardown. Random results are
 * gathered over many draws and compared as sets.
 */
#include "board/GridObjectsController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardFixture.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Runs an action in its Update, to change the scene in the middle of a frame.
class UpdateHook final : public engine::Component {
  public:
    std::function<void()> action;

  protected:
    // The action must be set before the first frame that updates the hook, because calling an
    // empty std::function throws std::bad_function_call.
    void Update() override { action(); }
};

std::vector<GridObject*> Registered() {
    std::vector<GridObject*> objects;
    for (const auto& entry : GridObjectsController::Objects()) {
        objects.push_back(entry.Get());
    }
    return objects;
}

// Turns the nullopt of an empty cell into an empty vector. A test that has to see the nullopt
// itself calls GetObjectsAt directly.
std::vector<GridObject*> At(const CellIndex& cell) {
    std::vector<GridObject*> objects;
    if (const auto found = GridObjectsController::GetObjectsAt(cell)) {
        for (const auto& entry : *found) {
            objects.push_back(entry.Get());
        }
    }
    return objects;
}

// The offsets that many draws return, or the error message when there is no free one.
std::pair<std::set<std::pair<int, int>>, std::string> Draws(const CellIndex& center,
                                                            GridObjectsController::TagList ignore,
                                                            bool all) {
    // The set drops order and repeats, which leaves just the offsets that can occur. If nine
    // offsets are equally likely, the chance that 300 draws miss a given one is (8/9)^300, below
    // 1e-15.
    std::set<std::pair<int, int>> seen;
    for (int draw = 0; draw < 300; ++draw) {
        try {
            const CellIndex offset =
                GridObjectsController::RandomFreeDirectionAround(center, ignore, all);
            seen.emplace(offset.x, offset.y);
        } catch (const std::runtime_error& error) {
            // Nothing changes between draws, so a centre without a free offset fails on the first
            // one and the returned set is empty.
            return {seen, error.what()};
        }
    }
    return {seen, ""};
}

class GridObjectsControllerTest : public board_test::BoardFixture {
  protected:
    void SetUp() override { engine::Random::Seed(1234); }
};

TEST_F(GridObjectsControllerTest, RegistryFollowsActivationInRegistrationOrder) {
    GridObject& a = Place({0, 0});
    GridObject& b = Place({1, 0});
    EXPECT_THAT(Registered(), ElementsAre(&a, &b));
    a.GetNode().SetActive(false);
    EXPECT_THAT(Registered(), ElementsAre(&b));
    a.GetNode().SetActive(true);
    // Activation registers the object anew, so a now comes after b instead of returning to its old
    // place.
    EXPECT_THAT(Registered(), ElementsAre(&b, &a));
    // Disabling the component alone, with its node still active, also takes the object out of the
    // registry.
    a.SetEnabled(false);
    EXPECT_THAT(Registered(), ElementsAre(&b));
    a.SetEnabled(true);
    scene.Destroy(b.GetNode());  // outside a frame: at once
    EXPECT_THAT(Registered(), ElementsAre(&a));
}

TEST_F(GridObjectsControllerTest, ObjectDestroyedMidFrameStaysRegisteredUntilTheFrameEnds) {
    GridObject& doomed = Place({2, 2}, "Wolf");
    GridObject& keeper = Place({2, 2}, "Carrot");
    auto& hook = scene.CreateNode("hook").AddComponent<UpdateHook>();
    std::vector<GridObject*> duringFrame;
    hook.action = [&] {
        // The check keeps the action from destroying the node twice. After the frame, doomed
        // serves only as an address to compare with and is not dereferenced.
        if (!doomed.IsDestroyed()) {
            scene.Destroy(doomed.GetNode());
            duringFrame = At({2, 2});
        }
    };
    Frame();
    EXPECT_THAT(duringFrame, ElementsAre(&doomed, &keeper));
    EXPECT_THAT(Registered(), ElementsAre(&keeper));
    EXPECT_THAT(At({2, 2}), ElementsAre(&keeper));
}

// Has its own engine in an inner scope instead of the fixture, whose engine would still be alive
// at the end of the test body. The inactive object has already left the registry, which is why the
// count inside the scope is 1.
TEST(GridObjectsRegistry, TearingDownTheSceneEmptiesTheRegistry) {
    {
        engine::Engine engine;
        engine::Node& node = engine.GetScene().CreateNode("object");
        node.AddComponent<GridObject>();
        node.SetActive(false);
        engine.GetScene().CreateNode("other").AddComponent<GridObject>();
        EXPECT_EQ(GridObjectsController::Objects().size(), 1U);
    }
    EXPECT_THAT(GridObjectsController::Objects(), IsEmpty());
}

TEST_F(GridObjectsControllerTest, DuplicateRegistrationWarnsAndKeepsOneEntry) {
    GridObject& wolf = Place({0, 0}, "Untagged", "Wolf");
    engine::Log::Capture log;
    GridObjectsController::AddObject(&wolf);
    GridObjectsController::AddObject(&wolf);
    // Place has already registered the wolf, so both explicit calls are duplicates and each one
    // logs.
    EXPECT_EQ(log.Count("Wolf already added to the GridObjects list."), 2);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Wolf already added to the GridObjects list."));
    EXPECT_THAT(Registered(), ElementsAre(&wolf));

    GridObject& stranger = Place({1, 1});
    stranger.GetNode().SetActive(false);
    // The stranger left the registry when it was deactivated, so this removes an absent entry and
    // must not disturb the others.
    GridObjectsController::RemoveObject(&stranger);
    EXPECT_THAT(Registered(), ElementsAre(&wolf));
}

TEST_F(GridObjectsControllerTest, ObjectsAtACellComeInRegistryOrderAndAnEmptyCellGivesNone) {
    EXPECT_EQ(GridObjectsController::GetObjectsAt({0, 0}), std::nullopt);
    GridObject& first = Place({1, 2});
    Place({0, 2});
    GridObject& second = Place({1, 2});
    const auto found = GridObjectsController::GetObjectsAt({1, 2});
    ASSERT_TRUE(found.has_value());
    EXPECT_THAT(At({1, 2}), ElementsAre(&first, &second));
    EXPECT_EQ(GridObjectsController::GetObjectsAt({3, 0}), std::nullopt);
    // The result is a fresh list: the registry may change while a caller walks it.
    first.GetNode().SetActive(false);
    EXPECT_EQ(found->size(), 2U);
    // The logical cell counts, not where the object is drawn.
    second.ChangeIndex({3, 0});
    EXPECT_THAT(At({3, 0}), ElementsAre(&second));
    EXPECT_EQ(GridObjectsController::GetObjectsAt({1, 2}), std::nullopt);
}

TEST_F(GridObjectsControllerTest, CellQueriesFollowMovesInRegistrationOrder) {
    GridObject& first = Place({1, 2});
    GridObject& second = Place({0, 0});
    GridObject& third = Place({3, 1});
    // The third object reaches the cell before the second does, so arrival order and registration
    // order differ.
    third.ChangeIndex({1, 2});
    second.Snap({1, 2});
    // Arrival order does not matter, registration order does.
    EXPECT_THAT(At({1, 2}), ElementsAre(&first, &second, &third));
    // Leaving a cell and coming back does not cost an object its place, because a move does not
    // change when it was registered.
    first.ChangeIndex({0, 0});
    first.ChangeIndex({1, 2});
    EXPECT_THAT(At({1, 2}), ElementsAre(&first, &second, &third));
    EXPECT_THAT(At({0, 0}), IsEmpty());

    // A move while unregistered counts from the next registration, which comes last.
    first.GetNode().SetActive(false);
    first.ChangeIndex({2, 2});
    EXPECT_THAT(At({2, 2}), IsEmpty());
    first.GetNode().SetActive(true);
    EXPECT_THAT(At({2, 2}), ElementsAre(&first));
    first.ChangeIndex({1, 2});
    // Reactivation put first at the end of the registry, and that new place also decides its order
    // in a cell it had stood on before.
    EXPECT_THAT(At({1, 2}), ElementsAre(&second, &third, &first));
}

// Runs each board through Draws and compares both the set of offsets and the error text. Without
// the all flag the candidates are the four straight steps; with it they are the nine offsets of
// the 3 x 3 block around the centre. A candidate is free when it lies on the board and no object
// there has a tag outside the ignore list.
TEST_F(GridObjectsControllerTest, RandomFreeDirectionDrawsAmongTheFreeNeighbours) {
    using Offsets = std::set<std::pair<int, int>>;
    struct Placed {
        CellIndex cell;
        std::string tag;
    };
    struct Case {
        const char* name;
        std::vector<Placed> objects;
        CellIndex center;
        // Tells a missing list (nullopt) from a list without tags (an empty vector). In both cases
        // any object blocks its cell.
        std::optional<std::vector<std::string>> ignore;
        bool all;
        Offsets expected;
        // Empty when every draw must succeed, otherwise the full message of the exception.
        std::string error;
    };
    const std::vector<std::string> meat = {"Meat"};
    // The fixture's board is 4 x 3. Around the corner (0, 0) the steps (-1, 0) and (0, -1) fall
    // off it, which leaves (0, 1) and (1, 0). With the all flag, (0, 0) and (1, 1) join them, so
    // blocking three neighbours leaves only the centre to decide the result.
    const Case cases[] = {
        {"open cell: the four straight steps",
         {},
         {1, 1},
         std::nullopt,
         false,
         Offsets{{-1, 0}, {0, -1}, {0, 1}, {1, 0}},
         ""},
        {"corner: two candidates, either is drawn",
         {},
         {0, 0},
         std::nullopt,
         false,
         Offsets{{0, 1}, {1, 0}},
         ""},
        {"one candidate is always drawn",
         {{{1, 0}, "Trees"}},
         {0, 0},
         std::nullopt,
         false,
         Offsets{{0, 1}},
         ""},
        {"an ignorable object leaves the cell free",
         {{{1, 0}, "Meat"}},
         {0, 0},
         meat,
         false,
         Offsets{{0, 1}, {1, 0}},
         ""},
        {"one blocking object among ignorable ones blocks",
         {{{1, 0}, "Meat"}, {{1, 0}, "Trees"}},
         {0, 0},
         meat,
         false,
         Offsets{{0, 1}},
         ""},
        {"an empty ignore list is not none but ignores nothing",
         {{{1, 0}, "Meat"}},
         {0, 0},
         std::vector<std::string>{},
         false,
         Offsets{{0, 1}},
         ""},
        {"no free candidate",
         {{{1, 0}, "Meat"}, {{0, 1}, "Trees"}},
         {0, 0},
         std::nullopt,
         false,
         {},
         "No free position around (0, 0)"},
        {"off the board nothing is free",
         {},
         {-5, 7},
         std::nullopt,
         true,
         {},
         "No free position around (-5, 7)"},
        {"all: nine offsets, centre included",
         {},
         {1, 1},
         std::nullopt,
         true,
         Offsets{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}},
         ""},
        {"all with only the centre free",
         {{{0, 0}, "Meat"}, {{0, 1}, "Trees"}, {{1, 0}, "Trees"}, {{1, 1}, "Rocks"}},
         {0, 0},
         meat,
         true,
         Offsets{{0, 0}},
         ""},
        {"all: the centre's own object blocks without ignore tags",
         {{{0, 0}, "Meat"}, {{0, 1}, "Trees"}, {{1, 0}, "Trees"}, {{1, 1}, "Rocks"}},
         {0, 0},
         std::nullopt,
         true,
         {},
         "No free position around (0, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::Node*> nodes;
        for (const Placed& placed : c.objects) {
            nodes.push_back(&Place(placed.cell, placed.tag).GetNode());
        }
        GridObjectsController::TagList ignore;
        if (c.ignore) {
            // The tags belong to the cases array, which outlives the draws, so the list stays
            // valid whether TagList copies them or only refers to them.
            ignore = *c.ignore;
        }
        const auto [seen, error] = Draws(c.center, ignore, c.all);
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(error, c.error);
        // All rows share the fixture's scene. Destroying the nodes outside a frame takes effect at
        // once, so the next row starts on an empty board.
        for (engine::Node* node : nodes) {
            scene.Destroy(*node);
        }
    }
}

TEST_F(GridObjectsControllerTest, RandomFreeIndexSkipsEveryOccupiedCellWhateverItsTag) {
    grid.m_matrixSize = {2, 2};
    Place({0, 0}, "Meat");
    Place({0, 1}, "Player");
    GridObject& last = Place({1, 1});
    // An object outside the board must not use up a free cell. Three of the four cells are taken,
    // so (1, 0) is the only possible answer.
    Place({5, 5});  // off the board
    std::set<std::pair<int, int>> seen;
    for (int draw = 0; draw < 50; ++draw) {
        const CellIndex cell = GridObjectsController::RandomFreeIndex();
        seen.emplace(cell.x, cell.y);
    }
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{1, 0}}));

    // Frees (1, 1) and takes (1, 0), so there is again exactly one free cell and a single draw
    // settles the check.
    last.ChangeIndex({1, 0});
    EXPECT_EQ(GridObjectsController::RandomFreeIndex(), CellIndex(1, 1));
    Place({1, 1});
    // All four cells are now occupied. A full board throws std::out_of_range, which does not
    // derive from the std::runtime_error used for a missing controller or grid, so callers can
    // tell the two apart.
    EXPECT_THROW(GridObjectsController::RandomFreeIndex(), std::out_of_range);
}

// Adds what the static queries depend on step by step: first no controller, then one without a
// grid, then both. The first check also relies on no usable controller being left over from an
// earlier test's engine.
TEST(GridObjectsRegistry, BoardQueriesNeedAControllerWithAGrid) {
    engine::Engine engine;
    EXPECT_THROW(GridObjectsController::RandomFreeIndex(), std::runtime_error);
    auto& controller =
        engine.GetScene().CreateNode("controller").AddComponent<GridObjectsController>();
    EXPECT_THROW(GridObjectsController::RandomFreeDirectionAround({0, 0}, std::nullopt),
                 std::runtime_error);
    Grid& grid = engine.GetScene().CreateNode("grid").AddComponent<Grid>();
    controller.m_grid = &grid;
    EXPECT_NO_THROW(GridObjectsController::RandomFreeIndex());
}

}  // namespace
