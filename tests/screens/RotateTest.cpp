/*
 * Checks that a Rotate component turns its node steadily about the world's vertical, by comparing
 * whole orientations after a set number of fixed steps. A parameterised test covers several
 * starting poses with the time scale at zero, and a single test covers switching the node off and
 * on again. Both get their node from MakeRotate and then advance time through the fixture.
 */
#include "screens/Rotate.h"

#include <gtest/gtest.h>

#include "engine/Quaternion.h"
#include "screens/DecorationFixture.h"

namespace {

constexpr float kStep = 0.1F;

void ExpectSameRotation(const engine::Quaternion& actual, const engine::Quaternion& expected) {
    // A quaternion and its negation are the same rotation, so comparing components could fail on
    // equal turns. Comparing where the three axes land cannot.
    for (const engine::Vector3& axis :
         {engine::Vector3{1.0F, 0.0F, 0.0F}, engine::Vector3{0.0F, 1.0F, 0.0F},
          engine::Vector3{0.0F, 0.0F, 1.0F}}) {
        EXPECT_NEAR(engine::Vector3::Distance(actual.Rotate(axis), expected.Rotate(axis)), 0.0F,
                    1e-3F);
    }
}

struct RotateCase {
    const char* name;
    engine::Vector3 parentEuler;
    engine::Vector3 localEuler;
};

class RotateTest : public testing_support::DecorationFixture,
                   public testing::WithParamInterface<RotateCase> {
  protected:
    Rotate& MakeRotate(const RotateCase& c) {
        engine::Node& parent = scene.CreateNode("Parent");
        parent.SetLocalEulerAngles(c.parentEuler);
        engine::Node& node = scene.CreateNode("Spinner", &parent);
        node.SetLocalEulerAngles(c.localEuler);
        return node.AddComponent<Rotate>();
    }
};

TEST_P(RotateTest, TurnsNinetyDegreesAboutTheVerticalInPointNineSecondsEvenWhenFrozen) {
    const RotateCase& c = GetParam();
    Rotate& rotate = MakeRotate(c);
    const engine::Quaternion start = rotate.GetNode().Rotation();
    UpdateManager::timeScale = 0.0F;

    Frames(9, kStep);

    const engine::Quaternion quarterTurn = engine::Quaternion::Euler({0.0F, 90.0F, 0.0F});
    // Nine steps of 10 degrees make the 90. The turn stands on the left so that it acts about the
    // world's axis; for "Tilted", the other order would turn about the node's own leaning axis.
    ExpectSameRotation(rotate.GetNode().Rotation(), quarterTurn * start);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, RotateTest,
    testing::Values(RotateCase{"Upright", {}, {}}, RotateCase{"Turned", {}, {0.0F, 30.0F, 0.0F}},
                    RotateCase{"Tilted", {}, {20.0F, 10.0F, 0.0F}},
                    RotateCase{"UnderTurnedParent", {0.0F, 45.0F, 0.0F}, {0.0F, 0.0F, 15.0F}}),
    [](const testing::TestParamInfo<RotateCase>& info) { return info.param.name; });

TEST_F(RotateTest, KeepsItsAngleAcrossDeactivation) {
    Rotate& rotate = MakeRotate({"Upright", {}, {}});
    Frames(3, kStep);
    rotate.GetNode().SetActive(false);
    rotate.GetNode().SetEulerAngles({0.0F, 200.0F, 0.0F});
    Frames(5, kStep);
    rotate.GetNode().SetActive(true);
    Frames(2, kStep);
    // Three frames add 30 degrees and the last two add 20, while the five inactive ones add
    // nothing. The 200 written to the node is lost because the component keeps its own angle.
    EXPECT_NEAR(rotate.angle.y, 50.0F, 1e-3F);
    ExpectSameRotation(rotate.GetNode().Rotation(), engine::Quaternion::Euler({0.0F, 50.0F, 0.0F}));
}

}  // namespace
