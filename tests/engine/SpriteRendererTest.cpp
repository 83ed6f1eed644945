/*
 * Checks what sprite renderers hand over for drawing: which of them are drawn and in what order,
 * how large they are, and where their corners and tiles land in the world. Expected positions are
 * worked out from one small sprite and simple node transforms. The last test merges trails and
 * sprites into one queue, which must follow the same sorting order.
 */
#include "engine/SpriteRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/RenderQueue.h"
#include "engine/TrailRenderer.h"

namespace engine {
namespace {

using testing::ElementsAre;

// 100 × 50 pixels at 100 per unit: 1 × 0.5 world units.
std::shared_ptr<const Sprite> MakeSprite(Vector2 pivot = {0.5F, 0.5F}) {
    auto texture = std::make_shared<const Texture2D>(100, 50);
    return std::make_shared<const Sprite>(Sprite::Create(texture, pivot));
}

class SpriteRendererTest : public testing::Test {
  protected:
    Engine engine;
    Scene& scene = engine.GetScene();

    // Equal sorting orders fall back to the hierarchy, so the order in which a test calls this
    // decides ties.
    SpriteRenderer& Renderer(const std::string& name, int order, Node* parent = nullptr) {
        auto& renderer = scene.CreateNode(name, parent).AddComponent<SpriteRenderer>();
        renderer.sortingOrder = order;
        return renderer;
    }
    static std::vector<std::string> Names(const std::vector<const SpriteRenderer*>& renderers) {
        std::vector<std::string> names;
        for (const SpriteRenderer* renderer : renderers) {
            names.push_back(renderer->GetNode().Name());
        }
        return names;
    }
};

// "wall", "glow" and "item" tie at 0. "glow" comes before "item" because its parent was created
// earlier, even though that parent, at 5, is drawn last. A disabled renderer, an inactive node and
// a child of an inactive node are left out; at -20 the hidden ones would otherwise come first.
TEST_F(SpriteRendererTest, DrawOrderIsSortingOrderThenHierarchy) {
    SpriteRenderer& floor = Renderer("floor", -10);
    Renderer("wall", 0, &floor.GetNode());
    SpriteRenderer& rabbit = Renderer("rabbit", 5);
    Renderer("glow", 0, &rabbit.GetNode());
    Renderer("item", 0);
    Renderer("disabled", 0).SetEnabled(false);
    SpriteRenderer& hidden = Renderer("hidden", -20);
    hidden.GetNode().SetActive(false);
    Renderer("underHidden", -20, &hidden.GetNode());
    EXPECT_THAT(Names(SpriteRenderer::InDrawOrder(scene)),
                ElementsAre("floor", "wall", "glow", "item", "rabbit"));
}

TEST_F(SpriteRendererTest, SizeDefaultsToTheSpritesNaturalSize) {
    auto& renderer = scene.CreateNode("n").AddComponent<SpriteRenderer>();
    EXPECT_EQ(renderer.DrawnSize(), Vector2::Zero());
    EXPECT_FALSE(renderer.IsVisible()) << "no sprite and no size draws nothing";
    renderer.size = {2.0F, 3.0F};
    EXPECT_TRUE(renderer.IsVisible()) << "no sprite but a size draws a flat quad";
    renderer.sprite = MakeSprite();
    EXPECT_EQ(renderer.DrawnSize(), Vector2(2.0F, 3.0F));
    // A zero size means "use the sprite's own": 100 / 100 by 50 / 100 gives 1 × 0.5. Any size set
    // earlier took precedence over the sprite.
    renderer.size = Vector2::Zero();
    EXPECT_EQ(renderer.DrawnSize(), Vector2(1.0F, 0.5F));
    renderer.color = Color::Clear();
    EXPECT_FALSE(renderer.IsVisible());
}

TEST_F(SpriteRendererTest, CornersFollowPivotTransformAndMirroring) {
    Node& node = scene.CreateNode("n");
    node.SetPosition({2.0F, 3.0F, 0.0F});
    auto& renderer = node.AddComponent<SpriteRenderer>();
    // With the pivot at (0, 0) the node's position is the first corner. The others follow along
    // the width, then the height, and back.
    renderer.sprite = MakeSprite({0.0F, 0.0F});
    EXPECT_THAT(renderer.WorldCorners(), ElementsAre(Vector2(2.0F, 3.0F), Vector2(3.0F, 3.0F),
                                                     Vector2(3.0F, 3.5F), Vector2(2.0F, 3.5F)));

    // Facing by a negative x scale and flipX both put the picture's left edge on the right.
    const auto mirrored = ElementsAre(Vector2(2.0F, 3.0F), Vector2(1.0F, 3.0F), Vector2(1.0F, 3.5F),
                                      Vector2(2.0F, 3.5F));
    node.SetLocalScale({-1.0F, 1.0F, 1.0F});
    EXPECT_THAT(renderer.WorldCorners(), mirrored);
    // The scale is put back first so that flipX is tested on its own.
    node.SetLocalScale(Vector3::One());
    renderer.flipX = true;
    EXPECT_THAT(renderer.WorldCorners(), mirrored);
    renderer.flipX = false;

    // A quarter turn counter-clockwise, twice the size.
    node.SetLocalEulerAngles({0.0F, 0.0F, 90.0F});
    // The far end of the bottom edge, (1, 0), doubles to (2, 0), turns to (0, 2) and lands at (2,
    // 5).
    node.SetLocalScale({2.0F, 2.0F, 1.0F});
    EXPECT_THAT(renderer.WorldCorners(), ElementsAre(Vector2(2.0F, 3.0F), Vector2(2.0F, 5.0F),
                                                     Vector2(1.0F, 5.0F), Vector2(1.0F, 3.0F)));
}

TEST_F(SpriteRendererTest, TiledRepeatsTheSpriteAtNaturalSizeAndCutsTheLastTiles) {
    Node& node = scene.CreateNode("floor");
    node.SetPosition({5.0F, 3.0F, 0.0F});
    auto& renderer = node.AddComponent<SpriteRenderer>();
    renderer.sprite = MakeSprite();
    renderer.drawMode = SpriteRenderer::DrawMode::Tiled;

    // 10 / 1 columns by 12 rows (6 / 0.5) fit exactly, so the last tile is whole. Centred on (5,
    // 3), the area runs from (0, 0) to (10, 6).
    renderer.size = {10.0F, 6.0F};
    const auto floor = renderer.WorldQuads();
    ASSERT_EQ(floor.size(), 10U * 12U);
    EXPECT_EQ(floor.front().corners[0], Vector2(0.0F, 0.0F));
    EXPECT_EQ(floor.back().corners[2], Vector2(10.0F, 6.0F));
    EXPECT_EQ(floor.back().uv, Rect(0.0F, 0.0F, 1.0F, 1.0F));

    // Columns are 1, 1 and 0.5 wide and rows 0.5 and 0.25 high, making six quads, row by row. Quad
    // 2 ends the first row: half its width is cut, and so is its uv. Quad 5 is cut both ways. The
    // area's far corner is (5 + 1.25, 3 + 0.375).
    renderer.size = {2.5F, 0.75F};
    const auto cut = renderer.WorldQuads();
    ASSERT_EQ(cut.size(), 6U);
    EXPECT_EQ(cut[2].uv, Rect(0.0F, 0.0F, 0.5F, 1.0F));
    EXPECT_EQ(cut[2].corners[2], Vector2(6.25F, 3.125F));
    EXPECT_EQ(cut[5].uv, Rect(0.0F, 0.0F, 0.5F, 0.5F));
    EXPECT_EQ(cut[5].corners[2], Vector2(6.25F, 3.375F));

    renderer.drawMode = SpriteRenderer::DrawMode::Simple;
    ASSERT_EQ(renderer.WorldQuads().size(), 1U);
    EXPECT_EQ(renderer.WorldQuads()[0].corners, renderer.WorldCorners());
}

TEST_F(SpriteRendererTest, RenderQueueInterleavesTrailsWithSprites) {
    Renderer("floor", -10);
    Node& rabbit = scene.CreateNode("rabbit");
    // Trail and sprite share a node but sort separately, so "item" at 1 falls between them. The
    // trail ties with "item" and comes first, its node being the older one.
    rabbit.AddComponent<TrailRenderer>().sortingOrder = 1;
    rabbit.AddComponent<SpriteRenderer>().sortingOrder = 2;
    Renderer("item", 1);
    const auto items = RenderQueue::Collect(scene);
    ASSERT_EQ(items.size(), 4U);
    EXPECT_EQ(items[0].sprite->GetNode().Name(), "floor");
    EXPECT_EQ(items[1].trail->GetNode().Name(), "rabbit");
    EXPECT_EQ(items[2].sprite->GetNode().Name(), "item");
    EXPECT_EQ(items[3].sprite->GetNode().Name(), "rabbit");
}

}  // namespace
}  // namespace engine
