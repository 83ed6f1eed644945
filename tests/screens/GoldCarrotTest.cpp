/*
 * Follows a gold carrot from the button to the level's clock: the balance drops when it is
 * applied, an icon flies from the button, and the extra seconds come when the icon arrives. Frames
 * last a quarter of a second, so the arrival can be pinned to a single frame.
 */
#include "screens/GoldCarrot.h"

#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "screens/FlightDisplay.h"
#include "screens/HudFixture.h"
#include "services/GameStats.h"
#include "session/GameplaySession.h"

namespace {

// A level of 20 seconds in play, its clock held (so that only added seconds move it; flights run
// on the engine's time regardless), with the gold-carrot button at the screen pixel (300, 100).
class GoldCarrotTest : public screens_test::HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        session.StartPlaying(3, 20.0F);
        // With the clock stopped, SecondsLeft stays at 20 through all frames, and any change must
        // come from the carrot.
        UpdateManager::timeScale = 0.0F;
        engine::Node& buttonNode = scene.CreateNode("Gold carrot button", display.canvas);
        auto& rect = buttonNode.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0.0F, 0.0F}, {0.0F, 0.0F});
        rect.SetAnchoredPosition({300.0F, 100.0F});
        button = &buttonNode.AddComponent<GoldCarrot>();
        button->m_goldCarrotStart = &rect;
        Frames(1);
    }

    engine::Image& Icon(int slot) const { return *display.hud->Displayer(slot); }

    // Built from the base class's scene before SetUp runs, so SetUp can already hang the button on
    // its canvas.
    screens_test::FlightDisplay display{scene};
    GoldCarrot* button = nullptr;
};

TEST_F(GoldCarrotTest, SpendsACarrotAtOnceAndAddsTheSecondsWhenTheIconArrives) {
    GameStats::SetCarrotsGold(2);
    button->Apply();

    EXPECT_EQ(GameplaySession::GetStat(StatsType::CarrotGold), 1);
    EXPECT_EQ(GameStats::CarrotsGold(), 1);
    const engine::Vector2 start = Icon(0).GetRectTransform().WorldPosition();
    EXPECT_NEAR(start.x, 300.0F, 1e-3F);
    EXPECT_NEAR(start.y, 100.0F, 1e-3F);
    EXPECT_EQ(Icon(0).sprite, display.icons[static_cast<int>(StatsType::CarrotGold)]);
    // Three frames make 0.75 s and the icon is still on its way; the fourth completes 1 s and adds
    // 5 seconds to both the time left and the total.
    Frames(3);
    EXPECT_FLOAT_EQ(GameplaySession::SecondsLeft(), 20.0F);
    Frames(1);
    EXPECT_FLOAT_EQ(GameplaySession::SecondsLeft(), 25.0F);
    EXPECT_FLOAT_EQ(GameplaySession::TotalSeconds(), 25.0F);
}

TEST_F(GoldCarrotTest, WithoutGoldCarrotsNothingIsSpentNorFlown) {
    for (const int held : {0, -1}) {
        SCOPED_TRACE(held);
        GameStats::SetCarrotsGold(held);
        button->Apply();
        // A stored balance below 0 reads as none.
        EXPECT_EQ(GameStats::CarrotsGold(), 0);
        // No displayer was taken, so no icon set off.
        EXPECT_EQ(display.hud->DisplayerIndex(), 0);
        Frames(5);
        EXPECT_FLOAT_EQ(GameplaySession::SecondsLeft(), 20.0F);
    }
}

TEST_F(GoldCarrotTest, ACarrotWhoseFlightIsCutOffIsSpentWithoutGain) {
    GameStats::SetCarrotsGold(1);
    button->Apply();
    // Halfway through the four frames a flight needs.
    Frames(2);
    display.canvas->SetActive(false);
    Frames(4);
    display.canvas->SetActive(true);
    // Long enough for a whole flight, so the unchanged 20 seconds show that the cut-off one is
    // neither resumed nor started again on reopening.
    Frames(4);
    EXPECT_EQ(GameStats::CarrotsGold(), 0);
    EXPECT_FLOAT_EQ(GameplaySession::SecondsLeft(), 20.0F);
}

}  // namespace
