/*
 * Checks how a trail turns its node's movement into points that age, narrow, fade and expire. Each
 * step moves the node and ticks the engine by a quarter second, so a point's age can be counted in
 * steps. Switching emission off and on must split the trail into segments.
 */
#include "engine/TrailRenderer.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace engine {
namespace {

// A binary fraction, so that ages land exactly on the lifetime.
constexpr float kStep = 0.25F;

class TrailRendererTest : public testing::Test {
  protected:
    // The order of these members matters: the node is made by the engine, and the trail is added
    // to the node.
    Engine engine;
    Node& node = engine.GetScene().CreateNode("rabbit");
    TrailRenderer& trail = node.AddComponent<TrailRenderer>();

    void SetUp() override {
        trail.time = 1.0F;
        trail.minVertexDistance = 0.1F;
        trail.startWidth = 0.4F;
        trail.endWidth = 0.0F;
    }
    void MoveAndTick(float x) {
        // The move comes first so that this tick already sees the new position.
        node.SetPosition({x, 0.0F, 0.0F});
        engine.Tick(kStep);
    }
};

TEST_F(TrailRendererTest, RecordsMovesWhileEmittingThenFadesOutByAge) {
    MoveAndTick(0.0F);
    MoveAndTick(0.05F);  // closer than minVertexDistance: not recorded
    MoveAndTick(0.5F);
    auto points = trail.Points();
    ASSERT_EQ(points.size(), 2U);
    EXPECT_EQ(points[0].position, Vector2(0.0F, 0.0F));
    EXPECT_EQ(points[1].position, Vector2(0.5F, 0.0F));
    // Recorded on the first step with age 0, then aged by the two steps after it, including the
    // one that recorded nothing.
    EXPECT_FLOAT_EQ(points[0].age, 0.5F);
    EXPECT_FLOAT_EQ(points[1].age, 0.0F);
    EXPECT_FLOAT_EQ(points[1].width, 0.4F);
    EXPECT_FLOAT_EQ(points[1].color.a, 1.0F);

    // Off: nothing new, but what is there stays drawable until it expires.
    trail.emitting = false;
    MoveAndTick(2.0F);
    MoveAndTick(3.0F);
    points = trail.Points();
    ASSERT_EQ(points.size(), 1U) << "the first point reached its lifetime of 1 s";
    EXPECT_EQ(points[0].position, Vector2(0.5F, 0.0F));
    EXPECT_FLOAT_EQ(points[0].normalizedAge, 0.5F);
    // Halfway through its life: 0.4 narrows towards 0 and is now 0.2, and alpha has fallen
    // likewise.
    EXPECT_FLOAT_EQ(points[0].width, 0.2F);
    EXPECT_FLOAT_EQ(points[0].color.a, 0.5F);
    EXPECT_EQ(TrailRenderer::InDrawOrder(engine.GetScene()).size(), 1U);

    MoveAndTick(3.0F);
    MoveAndTick(3.0F);
    EXPECT_TRUE(trail.Points().empty());
}

TEST_F(TrailRendererTest, RestartingBeginsANewSegmentAndClearDropsEverything) {
    // The first point is 1.0 s old when checked, so a lifetime of 1 s would already have dropped
    // it.
    trail.time = 2.0F;
    MoveAndTick(0.0F);
    MoveAndTick(1.0F);
    trail.emitting = false;
    MoveAndTick(2.0F);
    trail.emitting = true;
    MoveAndTick(5.0F);
    MoveAndTick(6.0F);
    const auto points = trail.Points();
    ASSERT_EQ(points.size(), 4U);
    EXPECT_TRUE(points[0].startsSegment);
    EXPECT_FALSE(points[1].startsSegment);
    EXPECT_TRUE(points[2].startsSegment) << "no ribbon across the jump from 1 to 5";
    EXPECT_EQ(points[2].position, Vector2(5.0F, 0.0F));
    EXPECT_FALSE(points[3].startsSegment);

    trail.Clear();
    EXPECT_TRUE(trail.Points().empty());
    // The node has not moved since the last point, yet one is recorded: after Clear there is
    // nothing to measure the distance from.
    MoveAndTick(6.0F);
    ASSERT_EQ(trail.Points().size(), 1U) << "after Clear the next frame starts afresh";
    EXPECT_TRUE(trail.Points()[0].startsSegment);
}

}  // namespace
}  // namespace engine
