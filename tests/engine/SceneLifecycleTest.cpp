/*
 * Checks the order in which the scene calls component hooks, and how nodes are activated,
 * instantiated, destroyed, reparented and carried over scene loads. Recorder components append
 * "label.Hook" entries to a shared journal, and most tests compare that journal with an exact
 * sequence. Callbacks set on a recorder run right after its entry is written, which lets a test
 * change the scene in the middle of a hook. Within a frame, Start comes before the updates, all
 * Update calls come before the LateUpdate calls, and postponed destroys and loads come last.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/Recorder.h"

using engine::Engine;
using engine::Node;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

constexpr float kStep = 1.0F / 60.0F;

class SceneLifecycle : public testing::Test {
  protected:
    Journal journal;  // outlives the engine, whose teardown still records hooks
    Engine engine;
    engine::Scene& scene = engine.GetScene();

    // On an active node this already journals Awake and OnEnable before it returns, so tests that
    // look only at later hooks clear the journal first.
    Recorder& Add(Node& node, const std::string& label) {
        return node.AddComponent<Recorder>(journal, label);
    }
    void Frame() { engine.Tick(kStep); }
};

TEST_F(SceneLifecycle, AwakeAndEnableRunInsideAddComponentThenStartBeforeFirstUpdate) {
    Node& node = scene.CreateNode("a");
    Add(node, "a");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
    journal.clear();
    Frame();
    Frame();
    // Start appears once although two frames ran, and it comes in the first frame, not when the
    // component is added.
    EXPECT_THAT(journal,
                ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(SceneLifecycle, InactiveNodeDefersAwakeToFirstActivation) {
    Node& node = scene.CreateNode("a");
    node.SetActive(false);
    Add(node, "a");
    Frame();
    EXPECT_THAT(journal, IsEmpty());
    node.SetActive(true);
    // Switched on, off and on again without a frame in between: Awake runs only on the first
    // activation, while OnEnable and OnDisable follow each change.
    node.SetActive(false);
    node.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"));
}

TEST_F(SceneLifecycle, ActivationReachesDescendantsWhoseOwnFlagIsSet) {
    Node& parent = scene.CreateNode("p");
    Node& on = scene.CreateNode("on", &parent);
    Node& off = scene.CreateNode("off", &parent);
    off.SetActive(false);
    parent.SetActive(false);
    Add(parent, "p");
    Add(on, "on");
    Add(off, "off");
    parent.SetActive(true);
    // The parent's hooks run before the child's, and each component gets Awake and OnEnable as a
    // pair. The node "off" stays silent, as its own flag is still cleared.
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable", "on.Awake", "on.OnEnable"));
    journal.clear();
    parent.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("p.OnDisable", "on.OnDisable"));
    // Activity in the hierarchy needs the node's own flag and those of its ancestors; switching
    // off the parent leaves the child's own flag untouched.
    EXPECT_FALSE(on.ActiveInHierarchy());
    EXPECT_TRUE(on.ActiveSelf());
}

TEST_F(SceneLifecycle, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
    Node& node = scene.CreateNode("a");
    node.SetActive(false);
    Recorder& recorder = Add(node, "a");
    recorder.SetEnabled(false);
    node.SetActive(true);
    Frame();
    // Awake depends only on the node being active. OnEnable, Start and the updates also need the
    // component to be enabled, and enabling it later catches up on them without a second Awake.
    EXPECT_THAT(journal, ElementsAre("a.Awake"));
    journal.clear();
    recorder.SetEnabled(true);
    Frame();
    EXPECT_THAT(journal, ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(SceneLifecycle, InstantiateRunsHooksOnlyOnceTheWholeSubtreeExists) {
    engine::Template prefab("wolf", [this](Node& root) {
        auto& first = Add(root, "root");
        // Setting this after Add has returned works only because hooks are held back while the
        // template builds its node. On an ordinary active node Awake would already have run by
        // now.
        first.onAwake = [this, &root] {
            // Every component of the template is already there when the first Awake runs.
            journal.push_back(root.GetComponents<Recorder>().size() == 2 ? "both" : "missing");
            journal.push_back(root.FindChild("eye") != nullptr ? "child" : "no-child");
        };
        Add(root, "second");
        Add(scene.CreateNode("eye", &root), "eye");
    });
    scene.Instantiate(prefab);
    // Once the build is complete, the hooks run component by component in the order they were
    // added, the root's own first and then the child's.
    EXPECT_THAT(journal, ElementsAre("root.Awake", "both", "child", "root.OnEnable", "second.Awake",
                                     "second.OnEnable", "eye.Awake", "eye.OnEnable"));
}

TEST_F(SceneLifecycle, PrototypeIsInactiveAndNeverReceivesHooks) {
    engine::Template prefab("item", [this](Node& root) { Add(root, "proto"); });
    Node& prototype = prefab.Prototype(scene);
    // The prototype is built once and then reused, so the second call gives the same node.
    EXPECT_EQ(&prototype, &prefab.Prototype(scene));
    EXPECT_FALSE(prototype.ActiveInHierarchy());
    EXPECT_NE(prototype.GetComponent<Recorder>(), nullptr);
    // Even a search that includes inactive nodes passes over the prototype, so game code cannot
    // mistake it for a real object.
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(true), nullptr);
    Frame();
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(SceneLifecycle, DestroyedNodeStaysActiveUntilTheEndOfTheFrame) {
    Node& doomed = scene.CreateNode("doomed");
    // The recorder sits on a child, which shows that destroying a node also takes its descendants
    // through OnDisable and OnDestroy.
    Node& child = scene.CreateNode("child", &doomed);
    Add(child, "child");
    Node& killer = scene.CreateNode("killer");
    Recorder& k = Add(killer, "killer");
    Add(scene.CreateNode("later"), "later");
    engine::Ref<Node> doomedRef(doomed);
    Frame();
    journal.clear();

    k.onUpdate = [&] {
        scene.Destroy(doomed);
        scene.Destroy(doomed);  // twice is harmless
        journal.push_back(doomed.ActiveInHierarchy() ? "still-active" : "inactive");
        journal.push_back(scene.Find("doomed") != nullptr ? "found" : "gone");
    };
    Frame();
    // Destroying is only a mark until the frame ends: the child still gets its LateUpdate, and the
    // node can still be found by name. The second Destroy call adds no second round of hooks.
    EXPECT_THAT(journal, ElementsAre("child.Update", "killer.Update", "still-active", "found",
                                     "later.Update", "child.LateUpdate", "killer.LateUpdate",
                                     "later.LateUpdate", "child.OnDisable", "child.OnDestroy"));
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(scene.Find("doomed"), nullptr);
    // The callback holds a reference to the destroyed node, so it must be removed before another
    // frame runs it.
    k.onUpdate = nullptr;
    journal.clear();
    Frame();
    EXPECT_THAT(journal, ElementsAre("killer.Update", "later.Update", "killer.LateUpdate",
                                     "later.LateUpdate"));
}

TEST_F(SceneLifecycle, NodesMadeDuringAFrameStartInTheNextOne) {
    Node& spawner = scene.CreateNode("spawner");
    Recorder& s = Add(spawner, "s");
    Frame();
    journal.clear();
    s.onUpdate = [&] {
        s.onUpdate = nullptr;
        Add(scene.CreateNode("new"), "new");
    };
    Frame();
    // Awake and OnEnable run at once, inside the callback, but the new component gets neither
    // Update nor LateUpdate in the frame that made it.
    EXPECT_THAT(journal, ElementsAre("s.Update", "new.Awake", "new.OnEnable", "s.LateUpdate"));
    journal.clear();
    Frame();
    // The pending Start runs before any Update of the next frame, so it comes even before the
    // older component's Update.
    EXPECT_THAT(journal, ElementsAre("new.Start", "s.Update", "new.Update", "s.LateUpdate",
                                     "new.LateUpdate"));
}

TEST_F(SceneLifecycle, DeactivationDuringUpdateSkipsTheRestOfTheFrame) {
    Node& a = scene.CreateNode("a");
    Node& b = scene.CreateNode("b");
    Recorder& ra = Add(a, "a");
    Add(b, "b");
    Frame();
    journal.clear();
    ra.onUpdate = [&] { b.SetActive(false); };
    Frame();
    // OnDisable runs inside a's Update, at the moment of the call. As b comes later in the order,
    // it loses both its Update and its LateUpdate for this frame.
    EXPECT_THAT(journal, ElementsAre("a.Update", "b.OnDisable", "a.LateUpdate"));
}

TEST_F(SceneLifecycle, OutsideAFrameDestroyIsImmediateButDeferredInsideAHook) {
    Node& a = scene.CreateNode("a");
    Node& b = scene.CreateNode("b");
    Add(b, "b");
    engine::Ref<Node> bRef(b);
    Recorder& ra = Add(a, "a");
    journal.clear();
    // No frame is running here, yet a hook is. Destroying b at once could pull nodes away from
    // under the code that is calling the hook, so it waits until the hook has returned but is
    // finished before SetActive returns.
    ra.onDisable = [&] {
        scene.Destroy(b);
        journal.push_back(bRef ? "b-alive-in-hook" : "b-gone-in-hook");
    };
    a.SetActive(false);
    EXPECT_THAT(journal,
                ElementsAre("a.OnDisable", "b-alive-in-hook", "b.OnDisable", "b.OnDestroy"));
    EXPECT_FALSE(bRef);

    engine::Ref<Node> aRef(a);
    // With no frame and no hook in progress nothing is postponed, and the reference is empty
    // directly after the call.
    scene.Destroy(a);
    EXPECT_FALSE(aRef);
}

TEST_F(SceneLifecycle, ComponentDestroyedAloneLeavesItsNode) {
    Node& node = scene.CreateNode("n");
    Recorder& first = Add(node, "first");
    Add(node, "second");
    Frame();
    journal.clear();
    first.onUpdate = [&] { scene.Destroy(first); };
    Frame();
    // A component destroyed on its own follows the same rule as a node: it keeps its LateUpdate
    // for this frame and gets OnDisable and OnDestroy at the end.
    EXPECT_THAT(journal, ElementsAre("first.Update", "second.Update", "first.LateUpdate",
                                     "second.LateUpdate", "first.OnDisable", "first.OnDestroy"));
    EXPECT_EQ(node.ComponentCount(), 1U);
}

TEST(SceneOrder, ComponentThatAsksToUpdateFirstDoesSoWhateverItsCreationOrder) {
    Journal journal;
    Engine engine;
    class Clock final : public engine::Component {
      public:
        explicit Clock(Journal& j) : m_journal(j) {}

      protected:
        void Update() override { m_journal.push_back("clock"); }
        // Moves this component ahead of the others in the update order. The recorder is created
        // first, so creation order alone would put a.Update before the clock entry.
        bool UpdatesFirst() const override { return true; }

      private:
        Journal& m_journal;
    };
    engine.GetScene().CreateNode("a").AddComponent<Recorder>(journal, "a");
    engine.GetScene().CreateNode("clock").AddComponent<Clock>(journal);
    // The first tick uses up the recorder's Start, so that the journal compared below holds just
    // one plain frame.
    engine.Tick(kStep);
    journal.clear();
    engine.Tick(kStep);
    EXPECT_THAT(journal, ElementsAre("clock", "a.Update", "a.LateUpdate"));
}

TEST_F(SceneLifecycle, ExceptionInAHookIsLoggedAndTheNextComponentStillUpdates) {
    Recorder& thrower = Add(scene.CreateNode("bad"), "bad");
    Add(scene.CreateNode("good"), "good");
    Frame();
    journal.clear();
    thrower.onUpdate = [] { throw std::runtime_error("boom"); };
    engine::Log::Capture capture;
    Frame();
    // The exception costs only the rest of the Update that threw: the same component still gets
    // its LateUpdate, and the others are not affected.
    EXPECT_THAT(journal,
                ElementsAre("bad.Update", "good.Update", "bad.LateUpdate", "good.LateUpdate"));
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "Exception in Update on node 'bad': boom"));
}

TEST_F(SceneLifecycle, LoadSceneKeepsMarkedNodesAndReplacesTheRest) {
    Node& kept = scene.CreateNode("kept");
    Add(kept, "kept");
    Node& holder = scene.CreateNode("holder");
    Node& service = scene.CreateNode("service", &holder);
    // The mark is put on a child whose parent is not kept. The load has to separate the two, since
    // service must survive while holder goes.
    scene.KeepAcrossLoads(service);
    Add(scene.CreateNode("old"), "old");
    scene.KeepAcrossLoads(kept);
    journal.clear();

    scene.LoadScene([this](engine::Scene& s) { Add(s.CreateNode("fresh"), "fresh"); });
    // Old nodes are taken down before the new scene is built. The kept node has no entries at all,
    // so a load neither disables it nor wakes it again.
    EXPECT_THAT(journal,
                ElementsAre("old.OnDisable", "old.OnDestroy", "fresh.Awake", "fresh.OnEnable"));
    EXPECT_NE(scene.Find("kept"), nullptr);
    EXPECT_NE(scene.Find("service"), nullptr);
    EXPECT_EQ(scene.Find("holder"), nullptr);
    EXPECT_EQ(scene.Find("old"), nullptr);
}

TEST_F(SceneLifecycle, LoadSceneDuringAFrameWaitsForTheEndOfIt) {
    Recorder& r = Add(scene.CreateNode("old"), "old");
    Frame();
    journal.clear();
    r.onUpdate = [&] {
        // The inner lambda runs only after this callback has returned, so it captures just this,
        // which outlives the frame, and no local variables.
        scene.LoadScene([this](engine::Scene& s) { Add(s.CreateNode("fresh"), "fresh"); });
    };
    Frame();
    // The old scene finishes its frame, LateUpdate included, before it is taken down and the
    // builder runs, all within the same Tick.
    EXPECT_THAT(journal, ElementsAre("old.Update", "old.LateUpdate", "old.OnDisable",
                                     "old.OnDestroy", "fresh.Awake", "fresh.OnEnable"));
}

TEST(SceneTeardown, EngineTeardownDisablesAndDestroysEverything) {
    Journal journal;
    {
        Engine engine;
        Node& node = engine.GetScene().CreateNode("a");
        node.AddComponent<Recorder>(journal, "a");
        engine.GetScene().CreateNode("b", &node).AddComponent<Recorder>(journal, "b");
        engine.Tick(kStep);
        journal.clear();
    }
    // Teardown goes over the scene twice: every component is disabled before the first one is
    // destroyed, so an OnDisable hook can still reach other components.
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"));
}

TEST(SceneQueries, FindsComponentsOnActiveNodesByTypeTagAndPath) {
    Journal journal;
    Engine engine;
    engine::Scene& scene = engine.GetScene();
    Node& root = scene.CreateNode("ui");
    Node& panel = scene.CreateNode("panel", &root);
    Node& button = scene.CreateNode("button", &panel);
    button.SetTag("Player");
    auto& recorder = button.AddComponent<Recorder>(journal, "b");
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), &recorder);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &recorder);
    EXPECT_EQ(button.GetComponentInParent<Recorder>(), &recorder);
    EXPECT_EQ(scene.FindWithTag("Player"), &button);
    EXPECT_EQ(scene.Find("ui/panel/button"), &button);
    EXPECT_EQ(root.FindChild("panel/button"), &button);
    // Only the middle node is switched off, but the button below it counts as inactive too.
    // Queries then skip it unless they are passed true to include inactive nodes.
    panel.SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(true), &recorder);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 1U);
    EXPECT_EQ(scene.FindWithTag("Player"), nullptr);
}

TEST(SceneTree, ReparentingKeepsWorldPositionAndRejectsCycles) {
    Engine engine;
    engine::Scene& scene = engine.GetScene();
    Node& a = scene.CreateNode("a");
    a.SetLocalPosition({10, 0, 0});
    a.SetLocalScale({2, 2, 1});
    Node& b = scene.CreateNode("b");
    b.SetLocalPosition({14, 4, 0});
    b.SetParent(&a);
    EXPECT_EQ(b.Position(), engine::Vector3(14, 4, 0));
    // The world position is kept, so the local one is worked out anew: (14 - 10, 4 - 0) divided by
    // the parent's scale of 2 gives (2, 2).
    EXPECT_EQ(b.LocalPosition(), engine::Vector3(2, 2, 0));
    // The parent a would end up below its own child, so the call throws instead of closing a loop.
    EXPECT_THROW(a.SetParent(&b), std::invalid_argument);

    a.SetLocalEulerAngles({0, 0, 90});
    // The local (2, 2) is scaled to (4, 4), turned by 90 degrees to (-4, 4) and moved by (10, 0),
    // which gives (6, 4).
    EXPECT_EQ(b.Position(), engine::Vector3(6, 4, 0));
    // Passing false keeps the local position instead of the world position, so b jumps from (6, 4)
    // to (2, 2).
    b.SetParent(nullptr, false);
    EXPECT_EQ(b.Position(), engine::Vector3(2, 2, 0));
}

TEST(SceneTree, DeactivatedParentMakesMovedChildInactive) {
    Journal journal;
    Engine engine;
    engine::Scene& scene = engine.GetScene();
    Node& hidden = scene.CreateNode("hidden");
    hidden.SetActive(false);
    Node& child = scene.CreateNode("child");
    child.AddComponent<Recorder>(journal, "c");
    journal.clear();
    // Moving a node can change its activity without any SetActive call, so reparenting has to run
    // the same hooks that a deactivation would.
    child.SetParent(&hidden);
    EXPECT_THAT(journal, ElementsAre("c.OnDisable"));
    EXPECT_FALSE(child.ActiveInHierarchy());
}

}  // namespace
