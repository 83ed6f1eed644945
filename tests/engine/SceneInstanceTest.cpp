/*
 * One component of a given type is looked up for the running scene: searched for at first, then
 * remembered while it lives, or set and cleared by hand through Register and Forget. The fixture
 * owns an engine and its scene, and the tests add and destroy a bare component to move the lookup
 * through these states. The last test runs a second engine inside the first and checks that each
 * keeps its own answer.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"

using engine::SceneInstance;
using engine::WhenMissing;

namespace {

// A type known only to this file, so no component but those the tests add can answer the lookup.
class Controller final : public engine::Component {};

constexpr float kStep = 1.0F / 60.0F;

class SceneInstanceTest : public testing::Test {
  protected:
    engine::Engine engine;
    // Must stay below engine: members are initialised in the order of declaration, and this one
    // calls into it.
    engine::Scene& scene = engine.GetScene();

    Controller& AddController(const std::string& name) {
        return scene.CreateNode(name).AddComponent<Controller>();
    }
    // The tick lets a destruction that waits for the frame to finish take place before this
    // returns. The reference passed in must not be used afterwards.
    void DestroyNow(Controller& controller) {
        scene.Destroy(controller.GetNode());
        engine.Tick(kStep);
    }
};

TEST_F(SceneInstanceTest, NoneAnswersAsTheCallerChose) {
    engine::Log::Capture log;
    EXPECT_EQ(SceneInstance<Controller>::Find(), nullptr);
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_EQ(SceneInstance<Controller>::Find(WhenMissing::LogError, "Missing Controller"),
              nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing Controller"));

    try {
        SceneInstance<Controller>::Require("No Controller in the scene");
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No Controller in the scene");
    }
}

TEST_F(SceneInstanceTest, FoundOnceThenRememberedThenFoundAgainWhenExpired) {
    Controller& first = AddController("first");
    EXPECT_EQ(SceneInstance<Controller>::Find(), &first);

    // A second one does not replace the remembered first while it lives.
    Controller& second = AddController("second");
    EXPECT_EQ(SceneInstance<Controller>::Find(), &first);

    DestroyNow(first);
    // Registered looks only at the remembered slot and does not search, so it gives null although
    // the second controller is alive. Require does search and finds it.
    EXPECT_EQ(SceneInstance<Controller>::Registered(), nullptr);
    EXPECT_EQ(&SceneInstance<Controller>::Require("none"), &second);

    DestroyNow(second);
    EXPECT_EQ(SceneInstance<Controller>::Find(), nullptr);
}

TEST_F(SceneInstanceTest, RegisteredInstanceWinsAndForgetOnlyClearsItsOwnSlot) {
    Controller& found = AddController("found");
    Controller& registered = AddController("registered");
    SceneInstance<Controller>::Register(registered);
    EXPECT_EQ(SceneInstance<Controller>::Find(), &registered);

    // The slot holds the other controller, so forgetting this one changes nothing.
    SceneInstance<Controller>::Forget(found);
    EXPECT_EQ(SceneInstance<Controller>::Registered(), &registered);

    SceneInstance<Controller>::Forget(registered);
    EXPECT_EQ(SceneInstance<Controller>::Registered(), nullptr);
    // Both controllers are still alive; with the slot empty, Find searches again and comes upon
    // the one added first.
    EXPECT_EQ(SceneInstance<Controller>::Find(), &found);
}

}  // namespace

// A nested engine's scene (a level played out of sight) answers with its own instance while it
// runs; the outer one stays remembered for when the outer scene runs again, and Instance() goes
// back to the outer engine after each turn and once the nested one is gone.
TEST_F(SceneInstanceTest, ANestedEngineHasItsOwnInstancesAndGivesTheOuterOnesBack) {
    Controller& outer = AddController("Outer");
    ASSERT_EQ(SceneInstance<Controller>::Find(), &outer);
    {
        engine::Engine nested{engine::Engine::Nested{}};
        EXPECT_EQ(&engine::Engine::Instance(), &engine) << "made, not yet running";
        {
            const engine::Engine::Inside inside(nested);
            EXPECT_EQ(&engine::Engine::Instance(), &nested);
            // The outer controller is alive and remembered, but it does not answer while the
            // nested engine is the current one.
            EXPECT_EQ(SceneInstance<Controller>::Find(), nullptr);
            Controller& own = nested.GetScene().CreateNode("Own").AddComponent<Controller>();
            EXPECT_EQ(SceneInstance<Controller>::Find(), &own);
            nested.Tick(kStep);
        }
        EXPECT_EQ(&engine::Engine::Instance(), &engine);
        // The nested engine and its controller still exist at this point, so it is leaving the
        // Inside scope that brings the outer answer back.
        EXPECT_EQ(SceneInstance<Controller>::Find(), &outer);
    }
    EXPECT_EQ(&engine::Engine::Instance(), &engine);
    // Asking for the slot and not for a search shows that the outer instance was kept all along.
    EXPECT_EQ(SceneInstance<Controller>::Registered(), &outer);
}
