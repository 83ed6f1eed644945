/*
 * Exercises MeadowdashUtils in a live scene: removing a node's children, the screen scale factor
 * and the pointer-over-UI query. For the removal tests, Recorder components on the children write
 * their hooks into one shared journal, and the tests read the destruction order back from it. The
 * same call is made once outside a frame and once from within an update, since the moment of
 * removal differs.
 */
#include "common/MeadowdashUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/UiFixture.h"
#include "support/CaseNames.h"
#include "support/Recorder.h"

using engine::Node;
using testing::ElementsAre;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Outlives the engine, whose teardown still records hooks.
struct JournalHolder {
    Journal journal;
};

// Bases are built in the order listed and destroyed in reverse, so JournalHolder has to stay ahead
// of UiFixture.
class MeadowdashUtilsTest : protected JournalHolder, public testing_support::UiFixture {
  protected:
    Node& Parent() {
        Node& parent = scene.CreateNode("holder");
        for (const char* name : {"a", "b", "c"}) {
            scene.CreateNode(name, &parent).AddComponent<Recorder>(journal, name);
        }
        return parent;
    }
    std::vector<std::string> Destroyed() const {
        std::vector<std::string> destroyed;
        for (const std::string& entry : journal) {
            if (entry.ends_with(".OnDestroy")) {
                destroyed.push_back(entry);
            }
        }
        return destroyed;
    }
};

TEST_F(MeadowdashUtilsTest, ClearChildrenOutsideAFrameDestroysLastChildFirstAtOnce) {
    Node& parent = Parent();
    MeadowdashUtils::ClearChildren(parent);
    EXPECT_EQ(parent.ChildCount(), 0U);
    EXPECT_THAT(Destroyed(), ElementsAre("c.OnDestroy", "b.OnDestroy", "a.OnDestroy"));
}

TEST_F(MeadowdashUtilsTest, ClearChildrenInsideAFrameWaitsForTheEndOfIt) {
    Node& parent = Parent();
    std::size_t countInFrame = 0;
    auto& driver = scene.CreateNode("driver").AddComponent<Recorder>(journal, "driver");
    driver.onUpdate = [&] {
        // Without this guard a further update, with the children already gone, would overwrite the
        // count of 3 with 0.
        if (parent.ChildCount() > 0) {
            MeadowdashUtils::ClearChildren(parent);
            countInFrame = parent.ChildCount();
        }
    };
    Frame();
    EXPECT_EQ(countInFrame, 3U);
    EXPECT_EQ(parent.ChildCount(), 0U);
    EXPECT_THAT(Destroyed(), ElementsAre("c.OnDestroy", "b.OnDestroy", "a.OnDestroy"));
}

struct ScreenCase {
    int width;
    int height;
    float expected;
};

class ScreenScale : public testing_support::UiFixture,
                    public testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenScale, IsTheLengthOfTheReferenceToScreenRatios) {
    SetScreen(GetParam().width, GetParam().height);
    EXPECT_NEAR(MeadowdashUtils::ScreenScaleMultiplier(), GetParam().expected, 1e-4F);
}

// The values follow from a 1600 x 900 reference: 1920 x 1080 gives ratios of 0.8333 each, length
// 1.1785, and 800 x 900 gives 2 and 1, length sqrt(5).
INSTANTIATE_TEST_SUITE_P(Screens, ScreenScale,
                         testing::Values(ScreenCase{1600, 900, std::sqrt(2.0F)},
                                         ScreenCase{1920, 1080, 1.178511F},
                                         ScreenCase{800, 900, std::sqrt(5.0F)}),
                         testing_support::BySize());

TEST_F(MeadowdashUtilsTest, PointerOverUiObjectNeedsAWidgetUnderThePointer) {
    MakeImage(MakeCanvas("hud"), "panel", {0, 0}, {100, 100});
    // Moves are queued, so a frame runs before each query. The first lands on the panel, the
    // second misses it.
    input.QueuePointerMove({800, 450});
    Frame();
    EXPECT_TRUE(MeadowdashUtils::IsPointerOverUIObject());
    input.QueuePointerMove({10, 10});
    Frame();
    EXPECT_FALSE(MeadowdashUtils::IsPointerOverUIObject());
}

}  // namespace
