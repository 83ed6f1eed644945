#include <gtest/gtest.h>

#include "common/UpdateManager.h"
#include "engine/Engine.h"

namespace {

// Reads the game clock in its own Update, to show the clock is refreshed before it.
class ClockReader final : public engine::Component {
  public:
    // Starts at -1 because 0 is a genuine reading while time is stopped.
    float seen = -1.0F;

  protected:
    void Update() override { seen = UpdateManager::deltaTime; }
};

TEST(UpdateManager, ScalesFrameTimesAndRefreshesBeforeOtherUpdates) {
    UpdateManager::ResetClock();
    engine::Engine engine;
    // Created before the clock, so plain creation order would hand it the previous frame's time.
    auto& reader = engine.GetScene().CreateNode("reader").AddComponent<ClockReader>();
    engine.GetScene().CreateNode("clock").AddComponent<UpdateManager>();
    engine.Tick(0.02F);
    EXPECT_FLOAT_EQ(reader.seen, 0.02F);
    EXPECT_FLOAT_EQ(UpdateManager::smoothDeltaTime, 0.02F);

    UpdateManager::timeScale = 0.0F;
    engine.Tick(0.02F);
    EXPECT_FLOAT_EQ(reader.seen, 0.0F);
    EXPECT_FLOAT_EQ(UpdateManager::smoothDeltaTime, 0.0F);
    // The engine's own time is not affected by timeScale.
    EXPECT_FLOAT_EQ(engine.GetTime().DeltaTime(), 0.02F);
    UpdateManager::ResetClock();
}

// Whatever sets the time scale meanwhile (a countdown ending behind an advert), a hold keeps
// play still from the moment it begins until it is released.
TEST(UpdateManager, AHoldStopsTheClockAtOnceWhateverTheTimeScale) {
    UpdateManager::ResetClock();
    engine::Engine engine;
    engine.GetScene().CreateNode("clock").AddComponent<UpdateManager>();
    engine.Tick(0.02F);
    UpdateManager::Hold(true);
    EXPECT_FLOAT_EQ(UpdateManager::deltaTime, 0.0F) << "the rest of the frame stands still";
    UpdateManager::timeScale = 1.0F;
    engine.Tick(0.02F);
    EXPECT_FLOAT_EQ(UpdateManager::deltaTime, 0.0F);
    EXPECT_FLOAT_EQ(UpdateManager::smoothDeltaTime, 0.0F);
    UpdateManager::Hold(false);
    engine.Tick(0.02F);
    EXPECT_FLOAT_EQ(UpdateManager::deltaTime, 0.02F);
    UpdateManager::ResetClock();
    EXPECT_FALSE(UpdateManager::IsHeld());
}

}  // namespace
