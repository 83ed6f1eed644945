/*
 * Checks what the time-out panel offers for a given number of golden carrots. Opening the panel
 * reads the balance from GameStats, picks one of two fragments and, if there are carrots,
 * refreshes the fixed and the dynamic button. Pressing the dynamic button ends in a recording
 * TimeContinuer, which lets a test see how many carrots would be spent.
 */
#include "screens/LoseTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "screens/ButtonUseCarrot.h"
#include "screens/ButtonUseCarrotDynamic.h"
#include "screens/TimeContinuer.h"
#include "services/GameStats.h"

namespace {

// Takes the game's place and notes each request, so both the amount and the number of calls can be
// checked.
class RecordingContinuer final : public TimeContinuer {
  public:
    void ContinueAfterTime(int carrotsToUse) override { used.push_back(carrotsToUse); }
    std::vector<int> used;
};

// The time-out panel as the scene builds it: two fragments, a fixed button for five carrots
// and a dynamic one, configured while the panel is off and then shown.
class LoseTimeTest : public testing::Test {
  protected:
    void SetUp() override {
        panel = &scene.CreateNode("LoseTime");
        panel->SetActive(false);
        loseTime = &panel->AddComponent<LoseTime>();
        engine::Node& none = scene.CreateNode("None", panel);
        engine::Node& some = scene.CreateNode("Some", panel);
        // The order matters: the FRAGMENT constants of LoseTime are used as indexes into this
        // list.
        loseTime->m_fragments = {&none, &some};
        fixed = &scene.CreateNode("UseFive", &some).AddComponent<ButtonUseCarrot>();
        fixed->amount = 5;
        engine::Node& dynamicNode = scene.CreateNode("UseSome", &some);
        label = &scene.CreateNode("Label", &dynamicNode).AddComponent<engine::Text>();
        dynamic = &dynamicNode.AddComponent<ButtonUseCarrotDynamic>();
        dynamic->gameController = &scene.CreateNode("Game").AddComponent<RecordingContinuer>();
        loseTime->m_useButtons = {fixed};
        loseTime->m_useButtonsDynamic = {dynamic};
    }

    // The balance is stored first because it is read on activation. Switching the panel off before
    // on makes each call a fresh activation, even if the panel was already showing.
    void Open(int goldCarrots) {
        GameStats::SetCarrotsGold(goldCarrots);
        panel->SetActive(false);
        panel->SetActive(true);
    }
    bool Shown(int fragment) const {
        return loseTime->m_fragments.at(static_cast<std::size_t>(fragment))->ActiveSelf();
    }

    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::Node* panel = nullptr;
    LoseTime* loseTime = nullptr;
    ButtonUseCarrot* fixed = nullptr;
    ButtonUseCarrotDynamic* dynamic = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(LoseTimeTest, FragmentsAndButtonsFollowTheGoldCarrotsHeld) {
    // The dynamic button offers what is held, up to 3: with 2 carrots it shows 2, with 7 it shows
    // 3. The fixed button appears from exactly 5 upwards. In the row without carrots the last
    // three values are not checked.
    struct Case {
        int gold;
        bool noCarrots;
        bool hasCarrots;
        bool fiveShown;
        std::string dynamicText;
        int dynamicUses;
    };
    const std::vector<Case> cases = {
        {2, false, true, false, "2", 2},  {7, false, true, true, "3", 3},
        {4, false, true, false, "3", 3},  {5, false, true, true, "3", 3},
        {-1, true, false, false, "3", 0},  // a stored balance below 0 reads as none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("gold " + std::to_string(c.gold));
        Open(c.gold);
        EXPECT_EQ(Shown(LoseTime::FRAGMENT_NO_CARROTS), c.noCarrots);
        EXPECT_EQ(Shown(LoseTime::FRAGMENT_HAS_CARROTS), c.hasCarrots);
        if (!c.hasCarrots) {
            continue;
        }
        EXPECT_EQ(fixed->GetNode().ActiveSelf(), c.fiveShown);
        EXPECT_EQ(label->text, c.dynamicText);
        auto* game = static_cast<RecordingContinuer*>(dynamic->gameController.Get());
        // The recorder lives through all the cases, so it is emptied first; the comparison then
        // demands exactly one request from this press.
        game->used.clear();
        dynamic->Apply();
        EXPECT_EQ(game->used, std::vector<int>{c.dynamicUses});
    }
}

TEST_F(LoseTimeTest, WithoutCarrotsOnlyTheEmptyFragmentShowsAndButtonsAreNotRefreshed) {
    Open(2);
    // A marker that a refresh would overwrite, so finding it again after Open(0) proves that the
    // dynamic button was left alone.
    label->text = "untouched";
    engine::Log::Capture log;
    Open(0);
    EXPECT_TRUE(Shown(LoseTime::FRAGMENT_NO_CARROTS));
    EXPECT_FALSE(Shown(LoseTime::FRAGMENT_HAS_CARROTS));
    EXPECT_EQ(label->text, "untouched");
    // The complaint belongs to the dynamic button's Set, so its absence here is a second sign that
    // opening without carrots does not call it.
    EXPECT_EQ(log.Count("no golden carrots"), 0);

    // Refreshed by hand with nothing held, the dynamic button says so and still shows 0.
    dynamic->Set();
    EXPECT_EQ(label->text, "0");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "You displayed the dynamic carrot button when you have no golden "
                             "carrots. Fix this!"));
}

}  // namespace
