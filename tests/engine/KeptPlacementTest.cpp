// World transforms, rect layouts and the widgets above a graphic are kept between calls; these
// tests change the hierarchy after the kept values were read and hold them to a fresh working.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Quaternion.h"
#include "engine/RenderQueue.h"
#include "engine/SpriteRenderer.h"
#include "engine/TrailRenderer.h"

namespace engine {
namespace {

// World position, rotation and scale worked out up the chain from the local values alone.
struct Placement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Recurses to the root, whose local values are its world values, and combines them on the way back
// down. The local position is stretched by the parent's world scale before it is turned and added:
// the child's (0.5, 0.25) under the scale (2, -1) becomes (1, -0.25), and only then is it rotated.
// Scales are multiplied axis by axis, so the kept values must follow the same rule to match.
Placement Uncached(const Node& node) {
    const Quaternion local = Quaternion::Euler(node.LocalEulerAngles());
    if (node.Parent() == nullptr) {
        return {node.LocalPosition(), local, node.LocalScale()};
    }
    const Placement parent = Uncached(*node.Parent());
    return {parent.position +
                parent.rotation.Rotate(Vector3::Scale(parent.scale, node.LocalPosition())),
            parent.rotation * local, Vector3::Scale(parent.scale, node.LocalScale())};
}

// The tolerance allows for rounding, as the kept values may be reached by other steps than the
// fresh ones. The label tells which node and which value failed.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4F) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4F) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4F) << what;
}

// A grandparent, a parent under it with a child and a sibling, and a second root.
struct Tree {
    // These are references to nodes the scene owns, so a Tree is usable only while the scene still
    // holds them.
    Node& grandparent;
    Node& parent;
    Node& child;
    Node& sibling;
    Node& other;
};

// One case of the transform test. The name also becomes part of the test's name, so it must be
// unique and hold only letters, digits and spaces.
struct TransformChange {
    const char* name;
    std::function<void(Tree&)> apply;
    // Whether the sibling (beside the child, under the same parent) is moved by it.
    bool siblingMoves;
    // GoogleTest finds this by argument-dependent lookup and prints the name; otherwise it would
    // dump the bytes of the struct.
    friend void PrintTo(const TransformChange& change, std::ostream* out) { *out << change.name; }
};

class KeptTransform : public testing::TestWithParam<TransformChange> {
  protected:
    // Must be declared before scene, whose initialiser asks the engine for it.
    Engine engine;
    Scene& scene = engine.GetScene();

    // The parent stretches and mirrors its children, the grandparent turns them, and the other
    // root has a rotation of its own. Mixing up the order of scaling and rotating, or missing a
    // change of parent, therefore gives visibly different world values.
    Tree Build() {
        Node& grandparent = scene.CreateNode("grandparent");
        Node& parent = scene.CreateNode("parent", &grandparent);
        Node& child = scene.CreateNode("child", &parent);
        Node& sibling = scene.CreateNode("sibling", &parent);
        Node& other = scene.CreateNode("other");
        grandparent.SetLocalPosition({1.0F, 2.0F, 0.0F});
        grandparent.SetLocalEulerAngles({0.0F, 0.0F, 30.0F});
        parent.SetLocalPosition({3.0F, -1.0F, 0.0F});
        parent.SetLocalScale({2.0F, -1.0F, 1.0F});
        child.SetLocalPosition({0.5F, 0.25F, 0.0F});
        child.SetLocalEulerAngles({0.0F, 0.0F, -45.0F});
        sibling.SetLocalPosition({-1.0F, 1.0F, 0.0F});
        other.SetLocalPosition({-4.0F, 0.0F, 0.0F});
        other.SetLocalEulerAngles({0.0F, 0.0F, 90.0F});
        return {grandparent, parent, child, sibling, other};
    }
};

TEST_P(KeptTransform, ChangeAfterReadingIsSeenByEveryNodeBelowIt) {
    Tree tree = Build();
    const std::vector<Node*> nodes{&tree.grandparent, &tree.parent, &tree.child, &tree.sibling,
                                   &tree.other};
    for (const Node* node : nodes) {
        // The result is dropped on purpose: the call makes each node work out its world values and
        // keep them, so that the change below has something to make stale. Without it the test
        // would only check a first calculation.
        node->TransformPoint({1.0F, 1.0F, 0.0F});
    }
    const std::uint64_t childStamp = tree.child.PlacementStamp();
    const std::uint64_t siblingStamp = tree.sibling.PlacementStamp();

    // Runs once, after every node has been read and before any node is read again.
    GetParam().apply(tree);

    const Vector3 probe{0.75F, -2.0F, 0.0F};
    // Nodes the change does not touch are checked as well, so each one has to agree with the fresh
    // working.
    for (const Node* node : nodes) {
        const Placement expected = Uncached(*node);
        ExpectNear(node->Position(), expected.position, node->Name() + " position");
        ExpectNear(node->LossyScale(), expected.scale, node->Name() + " scale");
        // Rotations are compared by what they do to the x axis, since a quaternion and its
        // negative stand for the same rotation. One axis is enough because every rotation in these
        // cases is about z.
        ExpectNear(node->Rotation().Rotate({1.0F, 0.0F, 0.0F}),
                   expected.rotation.Rotate({1.0F, 0.0F, 0.0F}), node->Name() + " rotation");
        // The expected point is built by hand in the order scale, rotate, move.
        ExpectNear(
            node->TransformPoint(probe),
            expected.position + expected.rotation.Rotate(Vector3::Scale(expected.scale, probe)),
            node->Name() + " point");
        // Going back divides by the scale, so this works only while no case sets a scale of zero
        // on an axis.
        ExpectNear(node->InverseTransformPoint(node->TransformPoint(probe)), probe,
                   node->Name() + " round trip");
    }
    // The child's stamp must differ in every case, even where its world place stays the same:
    // after reparenting with the world place kept, and after a component is added to its parent.
    EXPECT_NE(tree.child.PlacementStamp(), childStamp);
    // Compares two truths, so it fails both ways: when the sibling keeps its stamp although
    // something above it changed, and when a change to the child alone gives the sibling a new
    // one.
    EXPECT_EQ(tree.sibling.PlacementStamp() != siblingStamp, GetParam().siblingMoves);
}

// The first cases change the child alone and leave the sibling's stamp as it was. The later ones
// change the parent or the grandparent, so the sibling must follow without being touched itself. A
// new case has to state which of the two it is.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptTransform,
    testing::Values(TransformChange{"move",
                                    [](Tree& t) {
                                        t.child.SetLocalPosition({2.0F, 0.0F, 0.0F});
                                    },
                                    false},
                    TransformChange{"rotate",
                                    [](Tree& t) {
                                        t.child.SetLocalEulerAngles({0.0F, 0.0F, 10.0F});
                                    },
                                    false},
                    TransformChange{"scale",
                                    [](Tree& t) {
                                        t.child.SetLocalScale({-1.0F, 3.0F, 1.0F});
                                    },
                                    false},
                    TransformChange{"world move",
                                    [](Tree& t) {
                                        t.child.SetPosition({5.0F, 5.0F, 0.0F});
                                    },
                                    false},
                    TransformChange{"world rotate",
                                    [](Tree& t) {
                                        t.child.SetEulerAngles({0.0F, 0.0F, 60.0F});
                                    },
                                    false},
                    TransformChange{"reparent keeping the world place",
                                    [](Tree& t) { t.child.SetParent(&t.other); }, false},
                    TransformChange{"reparent keeping the local place",
                                    [](Tree& t) { t.child.SetParent(&t.other, false); }, false},
                    TransformChange{"made a root",
                                    [](Tree& t) { t.child.SetParent(nullptr, false); }, false},
                    TransformChange{"parent moved",
                                    [](Tree& t) {
                                        t.parent.SetLocalPosition({0.0F, 4.0F, 0.0F});
                                    },
                                    true},
                    TransformChange{"parent scaled",
                                    [](Tree& t) {
                                        t.parent.SetLocalScale({1.0F, 1.0F, 1.0F});
                                    },
                                    true},
                    TransformChange{"grandparent rotated",
                                    [](Tree& t) {
                                        t.grandparent.SetLocalEulerAngles({0.0F, 0.0F, 135.0F});
                                    },
                                    true},
                    TransformChange{"parent reparented",
                                    [](Tree& t) { t.parent.SetParent(&t.other, false); }, true},
                    TransformChange{"a component added to the parent",
                                    [](Tree& t) { t.parent.AddComponent<Camera>(); }, true}),
    [](const testing::TestParamInfo<TransformChange>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "world
        // move" becomes "world_move".
        std::string name = info.param.name;
        for (char& c : name) {
            c = (c == ' ') ? '_' : c;
        }
        return name;
    });

TEST(KeptTransformStamp, StaysWhileNothingChangesAndStampsAreNeverReused) {
    std::uint64_t first = 0;
    {
        // The block ends this engine before the next one is built, which is what lets a later node
        // land on the same address.
        Engine engine;
        Node& node = engine.GetScene().CreateNode("node");
        first = node.PlacementStamp();
        EXPECT_EQ(node.PlacementStamp(), first);
        // Neither the name nor the active state has a part in where a node lies, so both must
        // leave the stamp alone.
        node.SetName("renamed");
        node.SetActive(false);
        EXPECT_EQ(node.PlacementStamp(), first);
    }
    // A node of a later engine, even at the same address, never takes an earlier stamp.
    Engine engine;
    // Greater, not merely different: the numbering goes on rising from one engine to the next and
    // does not restart with each scene.
    EXPECT_GT(engine.GetScene().CreateNode("node").PlacementStamp(), first);
}

// The UI: a canvas, two panels, a label rect in the first; every change is applied to the live
// tree after its rects were read and to a twin built the same way that was never read, whose
// rect is therefore worked out from scratch.
struct Ui {
    // The scene owns all of these; the struct only points at them. otherPanel is there as a new
    // parent for the label.
    Node* canvas;
    RectTransform* panel;
    RectTransform* label;
    RectTransform* otherPanel;
};

// Bit for bit: Rect's own == allows for rounding.
void ExpectSame(const Rect& actual, const Rect& expected) {
    // Exact comparison is fair here because live and twin are laid out from the same numbers by
    // the same code. A difference in the last bit therefore means that a stale value went into the
    // result, which the 1e-4 used for transforms could hide.
    EXPECT_EQ(actual.x, expected.x) << actual << " vs " << expected;
    EXPECT_EQ(actual.y, expected.y) << actual << " vs " << expected;
    EXPECT_EQ(actual.width, expected.width) << actual << " vs " << expected;
    EXPECT_EQ(actual.height, expected.height) << actual << " vs " << expected;
}

// One case of the layout test. The change also receives the application because the screen size
// belongs to no node. The names are used for the tests unaltered, so they are written with
// underscores from the start.
struct LayoutChange {
    const char* name;
    std::function<void(Ui&, Application&)> apply;
    friend void PrintTo(const LayoutChange& change, std::ostream* out) { *out << change.name; }
};

// The parameter comes in through WithParamInterface because UiFixture already is a test fixture;
// TestWithParam would bring in testing::Test a second time.
class KeptLayout : public testing_support::UiFixture,
                   public testing::WithParamInterface<LayoutChange> {
  protected:
    // Called twice in a test, so the scene then holds two separate canvases with the same names
    // and the same numbers. It has to give the same tree each time, or the comparison of live and
    // twin means nothing.
    Ui Build() {
        Node& canvas = MakeCanvas("canvas");
        RectTransform& panel = MakeRect(canvas, "panel", {100.0F, -50.0F}, {400.0F, 300.0F});
        RectTransform& other = MakeRect(canvas, "other", {-300.0F, 0.0F}, {200.0F, 200.0F});
        RectTransform& label =
            MakeRect(panel.GetNode(), "label", {10.0F, 20.0F}, {80.0F, 40.0F}, {0.0F, 1.0F});
        // The anchors span the panel's whole width, which ties the label to the size of the panel
        // as well as to its position. That is why a resized panel must also change the label's
        // rect.
        label.SetAnchors({0.0F, 0.5F}, {1.0F, 0.5F});
        return {&canvas, &panel, &label, &other};
    }
};

TEST_P(KeptLayout, RectAfterAChangeIsTheOneWorkedOutFromScratch) {
    // 4:3, where every way of matching the screen gives another scale.
    SetScreen(1200, 900);
    Ui live = Build();
    // Both readings are dropped; they only make the live tree keep its layout before the change.
    live.label->WorldRect();
    live.panel->WorldRect();
    Ui twin = Build();
    // The screen is shared: the twin's first reading comes after the change either way.
    GetParam().apply(live, engine.GetApplication());
    // The twin needs the same change to its own nodes. For the case that resizes the screen this
    // sets the same size a second time, which alters nothing.
    GetParam().apply(twin, engine.GetApplication());
    ExpectSame(live.label->WorldRect(), twin.label->WorldRect());
    ExpectSame(live.panel->WorldRect(), twin.panel->WorldRect());
    // The scale is checked apart from the rects, since a stale scale need not show in the position
    // or size of this one label.
    EXPECT_EQ(live.label->WorldScale().x, twin.label->WorldScale().x);
    EXPECT_EQ(live.label->WorldScale().y, twin.label->WorldScale().y);
}

// The cases work outwards: first the label itself, then the panel above it, then its parent, the
// screen and the settings of the canvas. Each one changes a single input of the label's rect, so a
// failing name points to the input that was not followed.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptLayout,
    testing::Values(
        LayoutChange{"label_moved",
                     [](Ui& ui, Application&) {
                         ui.label->SetAnchoredPosition({-30.0F, 5.0F});
                     }},
        LayoutChange{"label_resized",
                     [](Ui& ui, Application&) {
                         ui.label->SetSizeDelta({-20.0F, 90.0F});
                     }},
        LayoutChange{"label_pivot",
                     [](Ui& ui, Application&) {
                         ui.label->SetPivot({1.0F, 0.0F});
                     }},
        LayoutChange{"label_anchors",
                     [](Ui& ui, Application&) {
                         ui.label->SetAnchors({0.25F, 0.0F}, {0.75F, 1.0F});
                     }},
        LayoutChange{"label_sized_with_its_anchors",
                     [](Ui& ui, Application&) {
                         ui.label->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                                             55.0F);
                     }},
        LayoutChange{"label_put_on_a_screen_point",
                     [](Ui& ui, Application&) {
                         ui.label->SetWorldPosition({700.0F, 300.0F});
                     }},
        LayoutChange{"panel_moved",
                     [](Ui& ui, Application&) {
                         ui.panel->SetAnchoredPosition({0.0F, 0.0F});
                     }},
        LayoutChange{"panel_resized",
                     [](Ui& ui, Application&) {
                         ui.panel->SetSizeDelta({600.0F, 100.0F});
                     }},
        LayoutChange{"panel_scaled",
                     [](Ui& ui, Application&) {
                         // The negative height factor mirrors the panel, so the label is also laid
                         // out under a flipped parent.
                         ui.panel->GetNode().SetLocalScale({0.5F, -2.0F, 1.0F});
                     }},
        LayoutChange{"label_reparented",
                     [](Ui& ui, Application&) {
                         // Passing false keeps the label's local values, so the same anchors and
                         // offsets are now laid out against a panel of 200 by 200 where it was 400
                         // by 300.
                         ui.label->GetNode().SetParent(&ui.otherPanel->GetNode(), false);
                     }},
        LayoutChange{"screen_resized",
                     [](Ui&, Application& application) { application.SetScreenSize(720, 1280); }},
        LayoutChange{"canvas_matches_the_height",
                     [](Ui& ui, Application&) {
                         // This is assigned directly and not through a setter like the label's
                         // values, so a kept rect has to notice a changed canvas setting as well.
                         ui.canvas->GetComponent<Canvas>()->matchWidthOrHeight = 1.0F;
                     }},
        LayoutChange{
            "canvas_matches_the_short_side",
            [](Ui& ui, Application&) { ui.canvas->GetComponent<Canvas>()->matchShortSide = true; }},
        LayoutChange{"canvas_pivot",
                     [](Ui& ui, Application&) {
                         ui.canvas->GetComponent<RectTransform>()->SetPivot({0.0F, 0.0F});
                     }}),
    [](const testing::TestParamInfo<LayoutChange>& info) { return std::string(info.param.name); });

using KeptWidgets = testing_support::UiFixture;

// The label's owner is asked for after each step, so every answer, found or not, is a kept one
// that the next step has to overturn.
TEST_F(KeptWidgets, ButtonAboveAGraphicIsFoundAgainWhenTheHierarchyChanges) {
    Node& canvas = MakeCanvas("canvas");
    Node& holder = MakeRect(canvas, "holder", {}, {200.0F, 100.0F}).GetNode();
    Image& label = MakeImage(holder, "label", {}, {100.0F, 50.0F});
    label.color = Color(1.0F, 1.0F, 1.0F, 1.0F);
    // Finding no button is an answer that may be kept too, and it must be dropped once a button
    // appears on the holder.
    EXPECT_EQ(label.OwningButton(), nullptr);
    EXPECT_EQ(label.TintedColor(), label.color);

    Button& button = holder.AddComponent<Button>();
    button.SetInteractable(false);
    EXPECT_EQ(label.OwningButton(), &button);
    // The label is plain white with alpha 1, so the tint of a button that is not interactable
    // shows through as exactly the disabled alpha.
    EXPECT_FLOAT_EQ(label.TintedColor().a, button.disabledColor.a);

    Node& elsewhere = MakeRect(canvas, "elsewhere", {}, {10.0F, 10.0F}).GetNode();
    // The holder is no longer above the label, so its button must not tint it any more, although
    // the button itself has not changed.
    label.GetNode().SetParent(&elsewhere);
    EXPECT_EQ(label.OwningButton(), nullptr);
    label.GetNode().SetParent(&holder);
    EXPECT_EQ(label.OwningButton(), &button);

    scene.Destroy(button);
    // No frame runs between the destruction and this check, so the label has to let go of the
    // button at once; a kept pointer would lead to a destroyed object.
    EXPECT_EQ(label.OwningButton(), nullptr);
    EXPECT_EQ(label.TintedColor(), label.color);
}

// A kept queue against a fresh one, after each kind of change a frame may bring.
TEST(KeptRenderQueue, FollowsStateOrderAndStructureChangesAsAFreshCollectionDoes) {
    Engine engine;
    Scene& scene = engine.GetScene();
    Node& board = scene.CreateNode("board");
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 6; ++i) {
        sprites.push_back(
            &scene.CreateNode("sprite" + std::to_string(i), &board).AddComponent<SpriteRenderer>());
        // The orders run 0, 1, 2, 0, 1, 2, so each value is shared by two sprites and their
        // sequence has to be settled by something other than the sorting order.
        sprites.back()->sortingOrder = i % 3;
    }
    TrailRenderer& trail = scene.CreateNode("trail", &board).AddComponent<TrailRenderer>();
    // Ties with sprites 1 and 4, so trails and sprites must be merged into one sequence.
    trail.sortingOrder = 1;
    RenderQueue kept;
    // Compares the queue that lives through the whole test with one collected from nothing, item
    // by item. The ASSERT on the size leaves only this lambda: it prevents reading past the
    // shorter list, while the test itself goes on with the next change.
    const auto expectFresh = [&](const char* after) {
        const std::vector<RenderQueue::Item> fresh = RenderQueue::Collect(scene);
        const std::vector<RenderQueue::Item>& items = kept.Refresh(scene);
        ASSERT_EQ(items.size(), fresh.size()) << after;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].sprite, fresh[i].sprite) << after << " at " << i;
            EXPECT_EQ(items[i].trail, fresh[i].trail) << after << " at " << i;
            EXPECT_EQ(items[i].sortingOrder, fresh[i].sortingOrder) << after << " at " << i;
        }
    };
    expectFresh("the first call");
    // Raises the order from 0 to 5, above all others, so the sprite has to move to the end
    // although no node was added, moved or removed.
    sprites[0]->sortingOrder = 5;
    expectFresh("a new sorting order");
    sprites[1]->SetEnabled(false);
    expectFresh("a renderer switched off");
    sprites[2]->GetNode().SetActive(false);
    expectFresh("a node switched off");
    sprites[4]->GetNode().SetAsFirstSibling();
    expectFresh("a node moved to the front");
    // This node is a root and not a child of the board, which matters for the last check.
    scene.CreateNode("late").AddComponent<SpriteRenderer>().sortingOrder = 1;
    expectFresh("a renderer added");
    // The whole node goes, so the kept list must not hold on to its renderer.
    scene.Destroy(sprites[3]->GetNode());
    expectFresh("a node destroyed");
    board.SetActive(false);
    // Switching off the board hides every sprite and the trail below it, so only the renderer on
    // the root "late" remains.
    EXPECT_TRUE(kept.Refresh(scene).size() == 1U);
}

TEST(KeptMainCamera, FollowsTagsAndStates) {
    Engine engine;
    Scene& scene = engine.GetScene();
    Camera& first = scene.CreateNode("first").AddComponent<Camera>();
    Camera& second = scene.CreateNode("second").AddComponent<Camera>();
    // Neither camera has been given the tag yet, so the one created first is taken.
    EXPECT_EQ(Camera::Main(scene), &first);
    second.GetNode().SetTag(Camera::kMainCameraTag);
    // The tag outweighs the order of creation.
    EXPECT_EQ(Camera::Main(scene), &second);
    second.SetEnabled(false);
    // A tagged camera that is switched off does not count, and the choice falls back to the
    // untagged one.
    EXPECT_EQ(Camera::Main(scene), &first);
    first.GetNode().SetActive(false);
    // With no active camera left the answer is null, not the last camera that was found.
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

}  // namespace
}  // namespace engine
