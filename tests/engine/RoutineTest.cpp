/*
 * Checks coroutines that components run across frames: when they start, when they resume and what
 * ends them. A test component offers several routines that write to its log, and the tests start
 * them, tick the engine and compare the log. A routine's first step runs inside StartRoutine and
 * later steps run during Tick, after Update, so the update count in a log entry shows which frame
 * it came from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

using engine::Engine;
using engine::NextFrame;
using engine::Routine;
using engine::WaitSeconds;
using testing::ElementsAre;

namespace {

// A quarter is exact in binary floating point, so adding it up gives exact times such as 0.75.
constexpr float kStep = 0.25F;

class Stepper final : public engine::Component {
  public:
    std::vector<std::string> log;
    int updates = 0;

    // The label is taken by value because the coroutine outlives the call; a reference would
    // dangle after the first suspension, once the caller's temporary string is gone.
    Routine Frames(std::string label, int count) {
        for (int i = 0; i < count; ++i) {
            log.push_back(label + std::to_string(i) + "@" + std::to_string(updates));
            co_await NextFrame{};
        }
        log.push_back(label + "-end");
    }
    Routine Wait(float seconds) {
        log.push_back("wait-begin");
        co_await WaitSeconds{seconds};
        log.push_back("wait-done@" + std::to_string(GetEngine().GetTime().TimeSinceStart()));
    }
    Routine StopSelf() {
        log.push_back("before-stop");
        // The routine stops itself while its body is still executing, so its frame has to last
        // until the co_await below suspends it. When started by the tests this happens inside
        // StartRoutine, so the name must be registered before the first step runs.
        StopRoutine("self");
        co_await NextFrame{};
        log.push_back("never");
    }
    Routine DestroyOwnNode() {
        co_await NextFrame{};
        GetScene().Destroy(GetNode());
        // This writes to a member of the component after its node was destroyed. It works because
        // a destroy during a frame is carried out only at the end of that frame.
        log.push_back("destroyed-own-node");
        co_await NextFrame{};
        log.push_back("never");
    }
    Routine Throw() {
        // Suspending first makes the exception surface in Tick rather than inside the StartRoutine
        // call.
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }

  protected:
    void Update() override { ++updates; }
};

struct RoutineFixture : testing::Test {
    Engine engine;
    engine::Node& node = engine.GetScene().CreateNode("n");
    Stepper& stepper = node.AddComponent<Stepper>();
};

TEST_F(RoutineFixture, FirstStepRunsInsideStartThenResumesAfterUpdate) {
    stepper.StartRoutine("f", stepper.Frames("f", 2));
    EXPECT_THAT(stepper.log, ElementsAre("f0@0"));
    engine.Tick(kStep);
    engine.Tick(kStep);
    // Two passes need three steps: f0 at the start, f1 after the first Update, and the end entry
    // on the second tick, when the loop finds its count used up.
    EXPECT_THAT(stepper.log, ElementsAre("f0@0", "f1@1", "f-end"));
    EXPECT_EQ(stepper.RoutineCount(), 0U);
    EXPECT_EQ(engine.GetScene().LiveRoutineCount(), 0U);
}

TEST_F(RoutineFixture, WaitSecondsUsesEngineTime) {
    stepper.StartRoutine(stepper.Wait(0.6F));
    engine.Tick(kStep);
    engine.Tick(kStep);
    EXPECT_THAT(stepper.log, ElementsAre("wait-begin"));
    engine.Tick(kStep);
    // The wait of 0.6 is still open at 0.25 and 0.5 and ends on the first frame at or past it,
    // 0.75, so a wait is rounded up to whole frames.
    EXPECT_THAT(stepper.log, ElementsAre("wait-begin", "wait-done@0.750000"));
}

TEST_F(RoutineFixture, StopByNameLeavesOthersRunning) {
    stepper.StartRoutine("a", stepper.Frames("a", 5));
    stepper.StartRoutine("b", stepper.Frames("b", 2));
    stepper.StopRoutine("a");
    EXPECT_FALSE(stepper.IsRoutineRunning("a"));
    EXPECT_TRUE(stepper.IsRoutineRunning("b"));
    engine.Tick(kStep);
    EXPECT_THAT(stepper.log, ElementsAre("a0@0", "b0@0", "b1@1"));
}

TEST_F(RoutineFixture, HandleStopsOneRoutine) {
    const auto handle = stepper.StartRoutine(stepper.Frames("a", 5));
    EXPECT_TRUE(handle.IsRunning());
    stepper.StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    engine.Tick(kStep);
    EXPECT_THAT(stepper.log, ElementsAre("a0@0"));
}

TEST_F(RoutineFixture, RoutineCanStopItselfDuringItsStep) {
    stepper.StartRoutine("self", stepper.StopSelf());
    engine.Tick(kStep);
    EXPECT_THAT(stepper.log, ElementsAre("before-stop"));
    EXPECT_EQ(stepper.RoutineCount(), 0U);
}

TEST_F(RoutineFixture, DeactivationEndsRoutinesButDisablingDoesNot) {
    stepper.StartRoutine("a", stepper.Frames("a", 3));
    stepper.SetEnabled(false);
    engine.Tick(kStep);
    // The second step still reads @0: the disabled component gets no Update, yet its routine moves
    // on. Deactivating the node, in contrast, ends the routine, and activating it again does not
    // bring it back.
    EXPECT_THAT(stepper.log, ElementsAre("a0@0", "a1@0"));
    node.SetActive(false);
    node.SetActive(true);
    engine.Tick(kStep);
    EXPECT_THAT(stepper.log, ElementsAre("a0@0", "a1@0"));
}

TEST_F(RoutineFixture, RefusedOnInactiveNode) {
    node.SetActive(false);
    engine::Log::Capture capture;
    const auto handle = stepper.StartRoutine(stepper.Frames("a", 1));
    EXPECT_FALSE(handle.IsRunning());
    // An empty log also shows that calling Frames only creates a suspended coroutine; its body
    // does not begin until StartRoutine accepts it.
    EXPECT_TRUE(stepper.log.empty());
    EXPECT_EQ(capture.Count("Routine not started"), 1);
}

TEST_F(RoutineFixture, NeverResumesOnADestroyedComponent) {
    const engine::Ref<engine::Node> ref(node);
    stepper.StartRoutine(stepper.DestroyOwnNode());
    engine.Tick(kStep);
    // The stepper reference is dangling from here on, so the remaining checks go through the scene
    // and not through its log.
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.GetScene().Find("n"), nullptr);
    engine.Tick(kStep);
    EXPECT_EQ(engine.GetScene().LiveRoutineCount(), 0U);
}

TEST_F(RoutineFixture, ExceptionEndsTheRoutineAndIsLogged) {
    engine::Log::Capture capture;
    stepper.StartRoutine("boom", stepper.Throw());
    stepper.StartRoutine("f", stepper.Frames("f", 2));
    engine.Tick(kStep);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "Exception in routine 'boom' on node 'n': routine broke"));
    EXPECT_FALSE(stepper.IsRoutineRunning("boom"));
    // The failing routine was started first, so f1 in the log shows that the exception did not
    // keep the next routine from resuming in the same tick.
    EXPECT_THAT(stepper.log, ElementsAre("f0@0", "f1@1"));
}

}  // namespace
