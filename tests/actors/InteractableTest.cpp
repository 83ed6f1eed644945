/*
 * Checks that a plain interactable and a piece of meat both disappear once a wolf interacts with
 * them, and that their grid cell becomes empty. Both kinds run through the same steps from a
 * table, each in an engine of its own.
 */
#include "actors/Interactable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/InteractableMeat.h"
#include "board/Grid.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace {

TEST(InteractableTest, AWolfSteppingOnItMakesItGo) {
    struct Case {
        const char* name;
        // Returning the base type makes the loop call Interact without knowing the kind.
        std::function<Interactable&(engine::Node&)> add;
    };
    const std::vector<Case> cases = {
        {"plain", [](engine::Node& n) -> Interactable& { return n.AddComponent<Interactable>(); }},
        {"meat",
         [](engine::Node& n) -> Interactable& { return n.AddComponent<InteractableMeat>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        engine::Scene& scene = engine.GetScene();
        Grid& grid = scene.CreateNode("grid").AddComponent<Grid>();
        scene.CreateNode("controller").AddComponent<GridObjectsController>().m_grid = &grid;
        engine::Node& wolf = scene.CreateNode("wolf");
        engine::Node& item = scene.CreateNode("item");
        item.AddComponent<GridObject>().Snap(&grid, {2, 2});
        Interactable& interactable = c.add(item);
        // Taken before the interaction, because the node itself can't be asked once it is
        // destroyed. The tick below comes before the checks, so they judge the state after a full
        // frame.
        const engine::Ref<engine::Node> itemRef = &item;

        interactable.Interact(wolf);
        engine.Tick(1.0F / 60.0F);

        EXPECT_FALSE(itemRef);
        EXPECT_FALSE(GridObjectsController::GetObjectsAt({2, 2}).has_value());
    }
}

}  // namespace
