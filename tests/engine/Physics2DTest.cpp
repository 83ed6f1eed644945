/*
 * Checks which 2D areas overlap, both through whole engine frames and by asking two colliders
 * directly. In the frame tests, a probe beside a collider writes the enters it receives into a
 * journal shared by the fixture; a test places or moves nodes, calls Frames, then compares the
 * journal with an exact list. Enters come in the order the colliders were registered, so the order
 * of the Body calls in a test is part of what it expects.
 */
#include "engine/Physics2D.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr float kStep = 1.0F / 60.0F;

// Notes "<own node><-<other node>" for every enter it receives.
class TriggerProbe final : public Component {
  public:
    explicit TriggerProbe(std::vector<std::string>& journal) : m_journal(journal) {}

    // Runs after the entry is written, so a hook that throws still leaves its enter in the
    // journal.
    std::function<void(Collider2D&)> onEnter;

  protected:
    void OnTriggerEnter2D(Collider2D& other) override {
        m_journal.push_back(GetNode().Name() + "<-" + other.GetNode().Name());
        if (onEnter) {
            onEnter(other);
        }
    }

  private:
    std::vector<std::string>& m_journal;
};

class Physics2DTest : public testing::Test {
  protected:
    // Declared before the engine because members are destroyed in reverse order: probes in the
    // scene refer to the journal, so it must outlive them.
    std::vector<std::string> journal;
    Engine engine;
    Scene& scene = engine.GetScene();

    // A node with a probe, then a collider: a unit box, or a circle of the given radius.
    Collider2D& Body(const std::string& name, Vector2 position, float circleRadius = 0.0F) {
        Node& node = scene.CreateNode(name);
        node.SetPosition(position);
        node.AddComponent<TriggerProbe>(journal);
        auto& collider = node.AddComponent<Collider2D>();
        // A radius of zero, the default, keeps the collider's own default shape, a 1 by 1 box
        // centred on the node.
        if (circleRadius > 0.0F) {
            collider.shape = Collider2D::Shape::Circle;
            collider.radius = circleRadius;
        }
        return collider;
    }
    // Enters are raised inside Tick, so tests make their changes first and call this before
    // reading the journal.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(kStep);
        }
    }
};

TEST_F(Physics2DTest, EnterIsRaisedOnBothSidesOncePerOverlap) {
    Collider2D& rabbit = Body("rabbit", {0.0F, 0.0F});
    Collider2D& wolf = Body("wolf", {5.0F, 0.0F}, 0.4F);
    Frames(2);
    EXPECT_THAT(journal, IsEmpty());

    wolf.GetNode().SetPosition({0.6F, 0.0F, 0.0F});
    Frames();
    EXPECT_THAT(journal, ElementsAre("rabbit<-wolf", "wolf<-rabbit"));
    EXPECT_TRUE(engine.GetPhysics().IsTouching(rabbit, wolf));

    journal.clear();
    wolf.GetNode().SetPosition({0.2F, 0.1F, 0.0F});
    Frames(5);
    EXPECT_THAT(journal, IsEmpty()) << "staying overlapped enters once";

    wolf.GetNode().SetPosition({3.0F, 0.0F, 0.0F});
    Frames(2);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(engine.GetPhysics().IsTouching(rabbit, wolf));

    wolf.GetNode().SetPosition({0.0F, 0.8F, 0.0F});
    Frames(3);
    EXPECT_THAT(journal, ElementsAre("rabbit<-wolf", "wolf<-rabbit"));
}

// Both nodes are new, so Start and the first enter fall in the same frame; a step run before Start
// would put "a<-b" first.
TEST_F(Physics2DTest, TriggersComeAfterStartAndBeforeUpdate) {
    struct Order final : Component {
        explicit Order(std::vector<std::string>& j) : journal(j) {}
        std::vector<std::string>& journal;
        void Start() override { journal.push_back("Start"); }
        void Update() override { journal.push_back("Update"); }
        void OnTriggerEnter2D(Collider2D&) override { journal.push_back("Enter"); }
    };
    // Order sits after the probe on node a, so a hears "a<-b" and then "Enter": components are
    // told in the order they were added, and a's side finishes before b's begins.
    Body("a", {0.0F, 0.0F}).GetNode().AddComponent<Order>(journal);
    Body("b", {0.5F, 0.0F});
    Frames();
    EXPECT_THAT(journal, ElementsAre("Start", "a<-b", "Enter", "b<-a", "Update"));
}

// The disabled probe still writes its entry, so one pair gives "a<-b" twice. Disabling the
// collider itself is another matter, as the next test shows.
TEST_F(Physics2DTest, EveryComponentOfTheNodeHearsItDisabledOnesToo) {
    Collider2D& a = Body("a", {0.0F, 0.0F});
    a.GetNode().AddComponent<TriggerProbe>(journal).SetEnabled(false);
    Body("b", {0.5F, 0.0F});
    Frames();
    EXPECT_THAT(journal, ElementsAre("a<-b", "a<-b", "b<-a"));
}

// The boxes of hidden and off span x 0 to 1 and -1 to 0, so they share an edge and do not pair
// with each other. Each overlaps a, which adds one pair at a time as they are switched on.
TEST_F(Physics2DTest, InactiveNodesAndDisabledCollidersTakeNoPart) {
    Collider2D& a = Body("a", {0.0F, 0.0F});
    Collider2D& hidden = Body("hidden", {0.5F, 0.0F});
    Collider2D& off = Body("off", {-0.5F, 0.0F});
    hidden.GetNode().SetActive(false);
    off.SetEnabled(false);
    Frames(2);
    EXPECT_THAT(journal, IsEmpty());
    // The point is on a's right edge, which counts as inside, and within hidden's box, which is
    // skipped while its node is inactive.
    EXPECT_THAT(engine.GetPhysics().OverlapPoint({0.5F, 0.0F}), ElementsAre(&a));

    hidden.GetNode().SetActive(true);
    Frames();
    EXPECT_THAT(journal, ElementsAre("a<-hidden", "hidden<-a"));
    journal.clear();
    off.SetEnabled(true);
    Frames();
    EXPECT_THAT(journal, ElementsAre("a<-off", "off<-a"));
}

TEST_F(Physics2DTest, LeavingMidOverlapEndsThePairSoComingBackEntersAgain) {
    Body("a", {0.0F, 0.0F});
    Collider2D& b = Body("b", {0.5F, 0.0F});
    Frames();
    journal.clear();

    b.SetEnabled(false);
    Frames();
    b.SetEnabled(true);
    Frames();
    EXPECT_THAT(journal, ElementsAre("a<-b", "b<-a"));

    journal.clear();
    b.GetNode().SetActive(false);
    Frames();
    b.GetNode().SetActive(true);
    Frames();
    EXPECT_THAT(journal, ElementsAre("a<-b", "b<-a"));

    // Even with no step in between, the pair was left: it enters again.
    journal.clear();
    // Comparing the overlaps of two successive frames would show no change here, so the pair has
    // to be dropped when the collider is disabled.
    b.SetEnabled(false);
    b.SetEnabled(true);
    Frames();
    EXPECT_THAT(journal, ElementsAre("a<-b", "b<-a"));

    // The collider is gone from the count as soon as its node is destroyed, with no frame in
    // between.
    scene.Destroy(b.GetNode());
    EXPECT_EQ(engine.GetPhysics().ColliderCount(), 1U);
}

TEST_F(Physics2DTest, PairingRules) {
    // Same node: never. Two solid colliders: ignored. One trigger is enough.
    Collider2D& a = Body("a", {0.0F, 0.0F});
    // Lies exactly on a's first collider, and both are triggers by default, so only the shared
    // node keeps them from pairing.
    a.GetNode().AddComponent<Collider2D>();
    Collider2D& solid1 = Body("solid1", {10.0F, 0.0F});
    Collider2D& solid2 = Body("solid2", {10.5F, 0.0F});
    solid1.isTrigger = false;
    solid2.isTrigger = false;
    Frames();
    EXPECT_THAT(journal, IsEmpty());

    // The two overlap before and after the move (9.5 to 10.5 against 9.9 to 10.9 at the end), so
    // it is the flag that makes the pair count.
    solid2.isTrigger = true;
    solid2.GetNode().SetPosition({10.4F, 0.0F, 0.0F});
    Frames();
    EXPECT_THAT(journal, ElementsAre("solid1<-solid2", "solid2<-solid1"));
}

// Two colliders on each node make 2 × 2 = 4 pairs. With one probe per node that is four entries a
// side, where merging by node would give one.
TEST_F(Physics2DTest, EachColliderPairOfTwoNodesCountsOnItsOwn) {
    Collider2D& a = Body("a", {0.0F, 0.0F});
    a.GetNode().AddComponent<Collider2D>();
    Collider2D& b = Body("b", {0.5F, 0.0F});
    b.GetNode().AddComponent<Collider2D>();
    Frames();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a<-b"), 4);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b<-a"), 4);
}

// The exception is logged and b's side still hears its enter. The pair of a and c overlapped when
// the frame began, but c's node is inactive by the time its turn comes, so neither side hears of
// it.
TEST_F(Physics2DTest, HooksThatThrowOrBreakThePairUpAreContained) {
    Log::Capture capture;
    Collider2D& a = Body("a", {0.0F, 0.0F});
    Collider2D& b = Body("b", {0.5F, 0.0F});
    Collider2D& c = Body("c", {-0.5F, 0.0F});
    // a meets b first (registration order): a throws, then takes c's node out of play.
    a.GetNode().GetComponent<TriggerProbe>()->onEnter = [&](Collider2D& other) {
        if (&other == &b) {
            c.GetNode().SetActive(false);
            throw std::runtime_error("boom");
        }
    };
    Frames();
    EXPECT_THAT(journal, ElementsAre("a<-b", "b<-a"));
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "Exception in OnTriggerEnter2D on node 'a': boom"));
}

// Box and circle meet at x 0.5, and a point on the rim counts for both. The point (1.4, 0.4) is in
// the circle's bounding square but about 0.57 from its centre, beyond the radius of 0.5; (1.3,
// 0.3) is about 0.42 away.
TEST_F(Physics2DTest, OverlapPointFindsEveryAreaHoldingThePoint) {
    Collider2D& box = Body("box", {0.0F, 0.0F});
    Collider2D& circle = Body("circle", {1.0F, 0.0F}, 0.5F);
    EXPECT_THAT(engine.GetPhysics().OverlapPoint({0.5F, 0.0F}), ElementsAre(&box, &circle));
    EXPECT_THAT(engine.GetPhysics().OverlapPoint({1.4F, 0.4F}), IsEmpty());
    EXPECT_THAT(engine.GetPhysics().OverlapPoint({1.3F, 0.3F}), ElementsAre(&circle));
}

// Rows are filled by position, so the field order matters. Only the first shape is given a scale;
// the second stays at one.
struct OverlapCase {
    const char* name;
    Collider2D::Shape shapeA;
    Vector2 extentA;  // box size, or (radius, _) for a circle
    Vector2 positionA;
    Vector3 scaleA;
    Collider2D::Shape shapeB;
    Vector2 extentB;
    Vector2 positionB;
    bool overlaps;
};

class Collider2DOverlapTest : public testing::TestWithParam<OverlapCase> {};

TEST_P(Collider2DOverlapTest, MatchesGeometry) {
    Engine engine;
    const OverlapCase& test = GetParam();
    auto make = [&](Collider2D::Shape shape, Vector2 extent, Vector2 position,
                    Vector3 scale) -> Collider2D& {
        Node& node = engine.GetScene().CreateNode("n");
        node.SetPosition(position);
        node.SetLocalScale(scale);
        auto& collider = node.AddComponent<Collider2D>();
        collider.shape = shape;
        collider.size = extent;
        collider.radius = extent.x;
        return collider;
    };
    Collider2D& a = make(test.shapeA, test.extentA, test.positionA, test.scaleA);
    Collider2D& b = make(test.shapeB, test.extentB, test.positionB, Vector3::One());
    EXPECT_EQ(a.Overlaps(b), test.overlaps);
    EXPECT_EQ(b.Overlaps(a), test.overlaps);
}

constexpr auto kBox = Collider2D::Shape::Box;
constexpr auto kCircle = Collider2D::Shape::Circle;
const Vector3 kOne = Vector3::One();

// Touching is not overlapping: the neighbour boxes share the edge at 0.5, and the touching circles
// are 1 apart with radii summing to 1. Scale counts by its absolute value: -3 gives the box a
// half-width of 1.5, past the other's left edge at 1.4. For the circle the larger of 1 and 2 makes
// the radius 1, so the reach of 1.5 exceeds the distance of 1.4. The row names become test names,
// so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Collider2D, Collider2DOverlapTest,
    testing::Values(
        OverlapCase{"BoxesOverlap", kBox, {1, 1}, {0, 0}, kOne, kBox, {1, 1}, {0.9F, 0.9F}, true},
        OverlapCase{"BoxesOnNeighbourCellsOnlyTouch",
                    kBox,
                    {1, 1},
                    {0, 0},
                    kOne,
                    kBox,
                    {1, 1},
                    {1, 0},
                    false},
        OverlapCase{"BoxesApart", kBox, {1, 1}, {0, 0}, kOne, kBox, {1, 1}, {0, 1.5F}, false},
        OverlapCase{"CirclesOverlap",
                    kCircle,
                    {0.5F, 0},
                    {0, 0},
                    kOne,
                    kCircle,
                    {0.5F, 0},
                    {0.7F, 0.7F},
                    true},
        OverlapCase{
            "CirclesTouch", kCircle, {0.5F, 0}, {0, 0}, kOne, kCircle, {0.5F, 0}, {1, 0}, false},
        OverlapCase{
            "CircleNearBoxSide", kCircle, {0.5F, 0}, {0, 0}, kOne, kBox, {1, 1}, {0.9F, 0}, true},
        // The box's corner is 0.1 × √2 ≈ 0.141 beyond the circle's reach along the diagonal.
        OverlapCase{"CircleMissesBoxCorner",
                    kCircle,
                    {0.5F, 0},
                    {0, 0},
                    kOne,
                    kBox,
                    {1, 1},
                    {0.9F, 0.9F},
                    false},
        OverlapCase{
            "CircleInsideBox", kCircle, {0.1F, 0}, {0, 0}, kOne, kBox, {4, 4}, {0, 0}, true},
        // A mirrored (negative x) scale still grows the area.
        OverlapCase{
            "MirroredScaledBox", kBox, {1, 1}, {0, 0}, {-3, 1, 1}, kBox, {1, 1}, {1.9F, 0}, true},
        OverlapCase{"CircleScaledByLargerAxis",
                    kCircle,
                    {0.5F, 0},
                    {0, 0},
                    {1, -2, 1},
                    kCircle,
                    {0.5F, 0},
                    {1.4F, 0},
                    true}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

// The child sits at the parent's origin, so the centre's x is 2 + (-2 × 0.5) = 1. The size loses
// the sign of the scale, giving 2 by 2 and a lower corner at (0, 0).
TEST_F(Physics2DTest, WorldShapeFollowsTheTransformAndMirrorsTheOffset) {
    Node& parent = scene.CreateNode("parent");
    parent.SetPosition({2.0F, 1.0F, 0.0F});
    parent.SetLocalScale({-2.0F, 1.0F, 1.0F});
    Node& child = scene.CreateNode("child", &parent);
    auto& collider = child.AddComponent<Collider2D>();
    collider.offset = {0.5F, 0.0F};
    collider.size = {1.0F, 2.0F};
    EXPECT_EQ(collider.WorldCenter(), Vector2(1.0F, 1.0F));
    EXPECT_EQ(collider.WorldBounds(), Rect(0.0F, 0.0F, 2.0F, 2.0F));
}

// Hundreds of areas of mixed shapes and sizes, a few solid, one far larger than the rest, one at no
// finite place and one at the edge of the float range: the enters of one step are exactly the pairs
// that overlap, in registration order, as testing every pair would find them.
TEST_F(Physics2DTest, ScatteredAreasEnterExactlyThePairsThatOverlapInRegistrationOrder) {
    std::uint32_t seed = 12345;
    // The fixed seed makes runs repeatable, and unsigned overflow simply wraps. Dropping the low 8
    // bits leaves 24, which a float holds exactly.
    const auto next = [&seed](float low, float high) {
        seed = seed * 1664525U + 1013904223U;
        return low + (high - low) * static_cast<float>(seed >> 8U) / static_cast<float>(1U << 24U);
    };
    std::vector<Collider2D*> colliders;
    for (int i = 0; i < 300; ++i) {
        const bool circle = i % 3 == 0;
        // C++ does not fix whether the position or the radius draws its numbers first, so layouts
        // may differ between compilers; the expected list is computed from the colliders and
        // follows either way.
        Collider2D& collider =
            Body("a" + std::to_string(i), {next(-30.0F, 30.0F), next(-20.0F, 20.0F)},
                 circle ? next(0.1F, 1.5F) : 0.0F);
        collider.size = {next(0.2F, 2.5F), next(0.2F, 2.5F)};
        collider.isTrigger = i % 7 != 0;
        colliders.push_back(&collider);
    }
    Collider2D& huge = Body("huge", {5.0F, 0.0F});
    huge.size = {40.0F, 3.0F};
    colliders.push_back(&huge);
    // Ordered comparisons with NaN are false, which can upset a sort or a range test; the other
    // areas must still pair correctly.
    Collider2D& lost = Body("lost", {std::nanf(""), 0.0F});
    colliders.push_back(&lost);
    // Close to the largest float, about 3.4e38, so squares of these coordinates overflow to
    // infinity.
    colliders.push_back(&Body("far", {3e38F, -3e38F}));

    // With i below j, the collider registered earlier comes first, and the two sides of a pair
    // follow each other, as a step delivers them.
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            const Collider2D& a = *colliders[i];
            const Collider2D& b = *colliders[j];
            // An area at no place meets nothing, though a shape test against it may say so.
            if ((a.isTrigger || b.isTrigger) && a.WorldBounds().Overlaps(b.WorldBounds()) &&
                a.Overlaps(b)) {
                expected.push_back(a.GetNode().Name() + "<-" + b.GetNode().Name());
                expected.push_back(b.GetNode().Name() + "<-" + a.GetNode().Name());
            }
        }
    }
    // With few or no overlaps, two equal lists would prove little.
    ASSERT_GT(expected.size(), 100U);
    Frames();
    EXPECT_EQ(journal, expected);
}

}  // namespace
}  // namespace engine
