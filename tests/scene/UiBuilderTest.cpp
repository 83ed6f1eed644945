/*
 * Checks that widgets can be added while a template's factory runs and are refused on a node that
 * is already live. A canvas with a picture is instantiated first to show the allowed way, then a
 * label and a board sprite are tried on live nodes and must throw without leaving anything behind.
 */
#include "scene/UiBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

namespace {

// The picture is added inside the factory, so its fields are set before the canvas and its
// children wake.
engine::Template CanvasWithPicture() {
    return engine::Template("Canvas", [](engine::Node& canvas) {
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        UiBuilder::Picture(canvas.GetScene(), canvas, "Picture", "", {1.0F, 1.0F}, {-10.0F, -10.0F},
                           {100.0F, 50.0F});
    });
}

TEST(UiBuilderTest, BuildsInsideAFactoryAndRefusesALiveNode) {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::Node& canvas = scene.Instantiate(CanvasWithPicture());
    const engine::Node* picture = canvas.FindChild("Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->ActiveInHierarchy());
    EXPECT_EQ(picture->GetComponent<engine::RectTransform>()->SizeDelta(),
              engine::Vector2(100.0F, 50.0F));

    // A widget added to a live canvas would wake before its fields are set.
    EXPECT_THROW(
        UiBuilder::Label(scene, canvas, "Late", "text", {0.5F, 0.5F}, {}, {10.0F, 10.0F}, 12),
        std::logic_error);
    // The refusal comes before the child is made, so the canvas holds no half-built label.
    EXPECT_EQ(canvas.FindChild("Late"), nullptr);
    engine::Node& live = scene.CreateNode("Live");
    EXPECT_THROW(UiBuilder::BoardSprite(live, "rabbit", 0), std::logic_error);
    // Here too the throw comes first: the node has gained no renderer.
    EXPECT_EQ(live.GetComponent<engine::SpriteRenderer>(), nullptr);
}

}  // namespace
