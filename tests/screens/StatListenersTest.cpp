#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "common/ProgressBar.h"
#include "engine/Button.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "screens/ButtonUsable.h"
#include "screens/DisplayStat.h"
#include "screens/HudFixture.h"
#include "screens/LifeBar.h"

namespace {

// Every display that listens to the session's class-wide stat event must be off its list once
// gone, or the next announcement calls into a deleted object.
struct ListenerCase {
    const char* name;
    std::function<void(engine::Node&)> build;
    // The clock bar listens only while active; the counters and buttons for their whole life.
    bool joinedWhileInactive;
};

class StatListenersTest : public screens_test::HudFixture {};

TEST_F(StatListenersTest, EachLeavesTheStatEventWhenDestroyed) {
    const ListenerCase cases[] = {
        {"LifeBar",
         [](engine::Node& node) {
             node.AddComponent<engine::RectTransform>();
             node.AddComponent<ProgressBar>();
             node.AddComponent<LifeBar>();
         },
         false},
        {"DisplayStat",
         [](engine::Node& node) {
             node.AddComponent<engine::Text>();
             node.AddComponent<DisplayStat>();
         },
         true},
        {"ButtonUsable",
         [](engine::Node& node) {
             node.AddComponent<engine::Button>();
             node.AddComponent<ButtonUsable>();
         },
         true},
    };
    session.StartPlaying(1, 10.0F);
    const std::size_t baseline = GameplaySession::OnStatModified.Count();
    for (const ListenerCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node& node = MakeInactiveNode(c.name);
        c.build(node);
        node.SetActive(true);
        EXPECT_EQ(GameplaySession::OnStatModified.Count(), baseline + 1);
        node.SetActive(false);
        EXPECT_EQ(GameplaySession::OnStatModified.Count(),
                  baseline + (c.joinedWhileInactive ? 1 : 0));
        node.SetActive(true);
        EXPECT_EQ(GameplaySession::OnStatModified.Count(), baseline + 1);

        scene.Destroy(node);
        EXPECT_EQ(GameplaySession::OnStatModified.Count(), baseline);
        // The clock announces a tick each frame and a count change reaches every listener.
        Frames(1);
        GameplaySession::ModifyStat(StatsType::Carrot, 1);
    }
}

}  // namespace
