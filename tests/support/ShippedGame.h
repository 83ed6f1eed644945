#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "common/UpdateManager.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Vector2Int.h"
#include "scene/GameScene.h"
#include "services/GDPR/GDPRConsentPanel.h"

namespace testing_support {

// The shipped game, read from the shipped data, on a fresh in-memory store; the game's clock is
// put back as at a fresh start before and after each test.
class ShippedGame : public testing::Test {
  public:
    static constexpr float kFrame = 1.0F / 60.0F;
    // A 3-2-1 countdown and a few frames more.
    static constexpr int kPastCountdown = 200;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(kFrame);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // Builds the game, opening on the main menu or starting level, and plays its first frames.
    // The player is a returning one who has answered the privacy question, which would
    // otherwise stand over every screen.
    void BuildGame(std::optional<engine::Vector2Int> level = {}, int frames = 2) {
        engine.GetPreferences().SetInt(GDPR::GDPRConsentPanel::prefFirstTimeKey, 0);
        GameScene::Build(engine.GetScene(), level);
        Frames(frames);
    }

    engine::Engine engine;

  protected:
    void SetUp() override {
        m_previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data");
        UpdateManager::ResetClock();
    }
    void TearDown() override {
        engine::Resources::SetRoot(m_previousRoot);
        UpdateManager::ResetClock();
    }

  private:
    std::filesystem::path m_previousRoot;
};

}  // namespace testing_support
