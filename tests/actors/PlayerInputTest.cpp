/*
 * Drives a PlayerInput component through whole engine frames and checks which directions it raises
 * on OnInput for given stick axes. Every table row gets its own engine, so the axis values and
 * subscriptions of one row cannot reach the next. The axes are set before the two ticks, and a
 * lambda collects each raised vector for comparison with the row.
 */
#include "actors/PlayerInput.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"

namespace {

TEST(PlayerInputTest, DeadZoneAndNormalising) {
    struct Case {
        const char* name;
        engine::Vector2 stick;
        // Empty means that no event at all is expected, which differs from an event with a zero
        // vector: (0.08, 0.08) is about 0.113 long and raises (0, 0), while (0.05, 0.05), about
        // 0.071 long, raises nothing.
        std::optional<engine::Vector2> raised;
    };
    const std::vector<Case> cases = {
        {"a small sideways lean is dropped", {0.05F, 0.9F}, engine::Vector2(0.0F, 1.0F)},
        // Long enough to count, yet each component lies inside the dead zone.
        {"both components inside", {0.08F, 0.08F}, engine::Vector2(0.0F, 0.0F)},
        {"shorter than the dead zone", {0.05F, 0.05F}, std::nullopt},
        {"at rest", {0.0F, 0.0F}, std::nullopt},
        {"a partial push becomes full length", {-0.3F, 0.0F}, engine::Vector2(-1.0F, 0.0F)},
        {"a diagonal keeps its angle", {0.3F, -0.4F}, engine::Vector2(0.6F, -0.8F)},
        {"a component at the dead zone is kept",
         {0.1F, 0.5F},
         engine::Vector2(0.1F, 0.5F).Normalized()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        auto& input = engine.GetScene().CreateNode("input").AddComponent<PlayerInput>();
        std::vector<engine::Vector2> raised;
        input.OnInput.Add([&raised](engine::Vector2 d) { raised.push_back(d); });
        engine.GetInput().SetDeviceAxis(engine::Input::kHorizontal, c.stick.x);
        engine.GetInput().SetDeviceAxis(engine::Input::kVertical, c.stick.y);

        engine.Tick(1.0F / 60.0F);
        engine.Tick(1.0F / 60.0F);

        if (c.raised) {
            // Once per frame for as long as the stick is held.
            EXPECT_EQ(raised, std::vector<engine::Vector2>(2, *c.raised));
        } else {
            EXPECT_TRUE(raised.empty());
        }
    }
}

}  // namespace
