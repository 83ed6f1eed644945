/*
 * Exercises a game services component that keeps scores and achievement progress in the engine's
 * preference store and shows them in views and notices it builds itself. Reports change the stored
 * values at once, while completions wait for a later frame, so tests read values directly but run
 * a frame before they look at results. Views open and close through calls, whereas a notice leaves
 * after a set time, which the tests reach by ticking many frames. The fixture holds one engine, a
 * helper that makes requests during a frame, and the configured service.
 */
#include "engine/LocalGameServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/LocalGameServicesViews.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PreferenceStore.h"
#include "engine/RectTransform.h"
#include "engine/TempFolder.h"
#include "engine/Text.h"

namespace engine {
namespace {

constexpr float kStep = 1.0F / 60.0F;
constexpr const char* kBoard = "treasures";
constexpr const char* kEasy = "easy";
constexpr const char* kHard = "hard";

// Runs a callable from its Update, to make requests in the middle of a frame.
class Requester final : public Component {
  public:
    std::function<void()> onUpdate;

  protected:
    void Update() override {
        if (onUpdate) {
            // The member is emptied before the call, so the function runs once and may set a new
            // one for the next frame without losing it.
            std::exchange(onUpdate, nullptr)();
        }
    }
};

// The rows of the views are expected in the order of these lists.
GameServices::Configuration TestConfiguration() {
    GameServices::Configuration configuration;
    configuration.leaderboards = {{kBoard, "Most treasures"}};
    configuration.achievements = {{kEasy, "Easy done"}, {kHard, "Hard done"}};
    return configuration;
}

std::vector<std::string> TextsIn(const Node& node) {
    std::vector<std::string> texts;
    for (const Text* text : node.GetComponentsInChildren<Text>()) {
        texts.push_back(text->text);
    }
    return texts;
}

// The "Title" and "Value" texts of a view's row.
std::pair<std::string, std::string> RowOf(const Node& view, int index) {
    const Node* row = view.FindChild("Panel/Row " + std::to_string(index));
    // A missing row gives two empty strings, so the comparison in the test fails with a readable
    // message. A row that is found is taken to have both a Title and a Value.
    if (row == nullptr) {
        return {};
    }
    return {row->FindChild("Title")->GetComponent<Text>()->text,
            row->FindChild("Value")->GetComponent<Text>()->text};
}

class LocalGameServicesTest : public testing::Test {
  protected:
    // Members are initialised in the order they are declared, and each of the next three needs the
    // ones before it. The requester's node is also created before the service's node, which puts
    // its Update first in a frame.
    Engine engine;
    Scene& scene = engine.GetScene();
    Requester& requester = scene.CreateNode("Requester").AddComponent<Requester>();
    LocalGameServices& services = MakeServices();

    LocalGameServices& MakeServices() {
        auto& made = scene.CreateNode("Game Services").AddComponent<LocalGameServices>();
        made.Initialize(TestConfiguration());
        return made;
    }

    void Frame() { engine.Tick(kStep); }
    void RunSeconds(float seconds) {
        // Rounds to the nearest whole frame, since the division may fall just short: half a second
        // is 30 frames and must not be cut to 29.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
            Frame();
        }
    }

    // The completion's results, in the order they arrived.
    std::vector<bool> results;
    GameServices::Completion Record() {
        // Holds a pointer to the fixture, so the completion can be run only while the test is
        // alive.
        return [this](bool success) { results.push_back(success); };
    }
};

TEST_F(LocalGameServicesTest, SignInCompletesOnALaterFrameNeverInsideTheCall) {
    services.Authenticate(Record());
    EXPECT_TRUE(results.empty());
    Frame();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(services.IsAuthenticated());

    // A request made during a frame, before the service's own Update, still waits a frame.
    requester.onUpdate = [this] { services.Authenticate(Record()); };
    Frame();
    EXPECT_EQ(results.size(), 1U);
    Frame();
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
}

TEST_F(LocalGameServicesTest, InjectedSignInFailureReportsFalseAndReportsStillWork) {
    services.SetSignInFails(true);
    services.Authenticate(Record());
    services.ReportScore(kBoard, 7, Record());
    services.ReportProgress(kEasy, 50.0, Record());
    Frame();
    // The results arrive in the order of the requests: the failed sign-in first, then the two
    // reports, which do not depend on being signed in.
    EXPECT_EQ(results, (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(services.IsAuthenticated());
    EXPECT_EQ(services.BestScore(kBoard), 7);
    EXPECT_DOUBLE_EQ(services.Progress(kEasy), 50.0);
}

TEST_F(LocalGameServicesTest, ACompletionThatThrowsIsLoggedAndTheOthersStillRun) {
    // Has to exist before the frame that runs the completions, or the message would not be caught.
    Log::Capture log;
    services.ReportScore(kBoard, 1, [](bool) { throw std::runtime_error("boom"); });
    services.ReportScore(kBoard, 2, Record());
    // A null completion is allowed; it adds no result and leaves nothing pending.
    services.ReportScore(kBoard, 3, nullptr);
    Frame();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in game services callback: boom"));
    // The completion that threw has been dropped as well and will not be run again.
    EXPECT_EQ(services.PendingCompletions(), 0U);
}

TEST_F(LocalGameServicesTest, KeepsTheBestScorePerLeaderboard) {
    EXPECT_EQ(services.BestScore(kBoard), std::nullopt);
    // The best score moves from 10 to 12; the 4 and the 11 are lower than what is held and change
    // nothing.
    for (const std::int64_t score : {10, 4, 12, 11}) {
        services.ReportScore(kBoard, score, nullptr);
    }
    EXPECT_EQ(services.BestScore(kBoard), 12);
    // Beyond what an int holds, and a zero on a fresh board, are kept as given.
    services.ReportScore(kBoard, 5'000'000'000, nullptr);
    services.ReportScore("other", 0, nullptr);
    EXPECT_EQ(services.BestScore(kBoard), 5'000'000'000);
    EXPECT_EQ(services.BestScore("other"), 0);
}

TEST_F(LocalGameServicesTest, ProgressIsClampedAndNeverGoesDown) {
    struct Step {
        double reported;
        double held;
    };
    // The steps run in order on one achievement, each against the highest progress so far: -5 is
    // raised to 0, 20 is ignored after 33.3, 150 is cut to 100, and 10 can no longer lower it.
    const Step steps[] = {
        {-5.0, 0.0}, {33.3, 33.3}, {20.0, 33.3}, {66.7, 66.7}, {150.0, 100.0}, {10.0, 100.0},
    };
    for (const Step& step : steps) {
        services.ReportProgress(kEasy, step.reported, nullptr);
        EXPECT_NEAR(services.Progress(kEasy), step.held, 1e-4) << step.reported;
    }
    EXPECT_TRUE(services.IsUnlocked(kEasy));
    EXPECT_FALSE(services.IsUnlocked(kHard));
}

TEST_F(LocalGameServicesTest, MalformedReportsFailWithoutStoringAnything) {
    Log::Capture log;
    // NaN is neither above nor below any number, so it cannot be clamped or compared with the
    // progress held and is refused.
    services.ReportProgress(kEasy, std::numeric_limits<double>::quiet_NaN(), Record());
    services.ReportProgress("", 50.0, Record());
    services.ReportScore("", 9, Record());
    Frame();
    EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
    EXPECT_DOUBLE_EQ(services.Progress(kEasy), 0.0);
    EXPECT_EQ(services.BestScore(""), std::nullopt);
    // One line for each refused report.
    EXPECT_EQ(log.Count("Game services:"), 3);
}

TEST_F(LocalGameServicesTest, AReportToAnUnknownIdIsKeptWithAWarning) {
    Log::Capture log;
    services.ReportScore("unlisted", 3, Record());
    Frame();
    EXPECT_EQ(results, std::vector<bool>{true});
    // The configured list supplies titles but does not decide what is stored, so a mistyped id
    // shows up as a warning and its score is not lost.
    EXPECT_EQ(services.BestScore("unlisted"), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Game services: unknown leaderboard unlisted"));
}

TEST_F(LocalGameServicesTest, ValuesLiveInThePreferenceStoreAndSurviveReopeningIt) {
    const engine_test::TempFolder folder;
    const auto file = folder / "prefs.db";
    engine.UsePreferenceStore(std::make_unique<PreferenceStore>(file));
    services.ReportScore(kBoard, 42, nullptr);
    services.ReportProgress(kEasy, 100.0, nullptr);
    Frame();

    // Replaces the store on the file with an empty one. The score must vanish with it, which shows
    // that the service reads the store each time and keeps no copy.
    engine.UsePreferenceStore(std::make_unique<PreferenceStore>());
    EXPECT_EQ(services.BestScore(kBoard), std::nullopt);

    // Opens the same file again, so these values come from disk.
    engine.UsePreferenceStore(std::make_unique<PreferenceStore>(file));
    EXPECT_EQ(services.BestScore(kBoard), 42);
    EXPECT_TRUE(services.IsUnlocked(kEasy));
    // Saved games depend on this key layout of prefix, "Score." and the leaderboard's id; changing
    // it would orphan existing scores.
    EXPECT_TRUE(engine.GetPreferences().HasKey(std::string(LocalGameServices::kKeyPrefix) +
                                               "Score." + kBoard));
}

TEST_F(LocalGameServicesTest, AStoredScoreThatIsNotANumberReadsAsNone) {
    Log::Capture log;
    // The text begins with digits but is not a number as a whole, so it must count as no score and
    // not as 12.
    engine.GetPreferences().SetString(
        std::string(LocalGameServices::kKeyPrefix) + "Score." + kBoard, "12abc");
    EXPECT_EQ(services.BestScore(kBoard), std::nullopt);
    services.ReportScore(kBoard, 5, nullptr);
    // An unreadable entry does not block the board: the next report replaces it, even with a low
    // score.
    EXPECT_EQ(services.BestScore(kBoard), 5);
    EXPECT_GE(log.Count("Game services: a stored score could not be read"), 1);
}

TEST_F(LocalGameServicesTest, LeaderboardViewListsTheBestScoreOpensOnceAndCloses) {
    services.ReportScore(kBoard, 12, nullptr);
    services.ShowLeaderboard();
    // The second call must not build another view, which the count of canvases below confirms.
    services.ShowLeaderboard();
    Node* view = services.LeaderboardView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(scene.FindObjectsOfType<Canvas>().size(), 1U);
    EXPECT_EQ(view->GetComponent<Canvas>()->sortingOrder,
              LocalGameServicesViews::kViewSortingOrder);
    EXPECT_EQ(view->FindChild("Panel/Title")->GetComponent<Text>()->text, "Leaderboards");
    EXPECT_EQ(RowOf(*view, 0), std::make_pair(std::string("Most treasures"), std::string("12")));

    auto* close = view->GetComponentInChildren<Button>();
    ASSERT_NE(close, nullptr);
    EXPECT_GE(close->GetNode().GetComponent<RectTransform>()->Size().x, 96.0F);
    close->Click();
    // The service forgets the view as soon as it is closed, while the search of the scene by name
    // is made only after a frame has run.
    EXPECT_EQ(services.LeaderboardView(), nullptr);
    Frame();
    EXPECT_EQ(scene.Find(LocalGameServices::kLeaderboardViewName), nullptr);

    // Reopened, it shows what the store holds now.
    services.ReportScore(kBoard, 30, nullptr);
    services.ShowLeaderboard();
    ASSERT_NE(services.LeaderboardView(), nullptr);
    EXPECT_EQ(RowOf(*services.LeaderboardView(), 0).second, "30");
}

TEST_F(LocalGameServicesTest, ClosingDuringAFrameLetsTheViewOpenAgainAtOnce) {
    services.ShowLeaderboard();
    Node* first = services.LeaderboardView();
    // Closing and opening both happen inside one Update, so the service must not mistake the view
    // it has just closed for an open one. After the frame the new view is the only canvas left.
    requester.onUpdate = [this] {
        services.CloseLeaderboard();
        services.ShowLeaderboard();
    };
    Frame();
    ASSERT_NE(services.LeaderboardView(), nullptr);
    EXPECT_NE(services.LeaderboardView(), first);
    EXPECT_EQ(scene.FindObjectsOfType<Canvas>().size(), 1U);
}

TEST_F(LocalGameServicesTest, AchievementsViewShowsEachPercentAndWhatIsUnlocked) {
    services.ReportProgress(kEasy, 100.0, nullptr);
    services.ReportProgress(kHard, 99.9, nullptr);
    services.ShowAchievements();
    services.ShowAchievements();
    Node* view = services.AchievementsView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(RowOf(*view, 0), std::make_pair(std::string("Easy done"), std::string("Unlocked")));
    // 99.9 is rounded down, so a full percentage is not shown before the achievement is unlocked.
    EXPECT_EQ(RowOf(*view, 1), std::make_pair(std::string("Hard done"), std::string("99%")));

    // Both views may be open at once; each closes on its own.
    services.ShowLeaderboard();
    services.CloseAchievements();
    EXPECT_EQ(services.AchievementsView(), nullptr);
    EXPECT_NE(services.LeaderboardView(), nullptr);
}

TEST_F(LocalGameServicesTest, AViewWithNothingConfiguredSaysSo) {
    // A second call replaces the configuration made by the fixture with an empty one.
    services.Initialize({});
    services.ShowAchievements();
    ASSERT_NE(services.AchievementsView(), nullptr);
    EXPECT_EQ(RowOf(*services.AchievementsView(), 0).first, "Nothing to show yet");
}

TEST_F(LocalGameServicesTest, AnUnlockShowsANoticeAtTheTopForAFewSeconds) {
    services.ReportProgress(kHard, 50.0, nullptr);
    EXPECT_EQ(services.CurrentNotice(), nullptr);
    // Progress crosses to 100 here, and the notice is there as soon as the call returns, without a
    // frame in between.
    services.ReportProgress(kHard, 100.0, nullptr);
    Node* notice = services.CurrentNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(TextsIn(*notice), (std::vector<std::string>{"Achievement unlocked", "Hard done"}));
    // An anchor of 1 is the top edge of the canvas and 0 is the bottom edge.
    EXPECT_EQ(notice->FindChild("Panel")->GetComponent<RectTransform>()->AnchorMin().y, 1.0F);
    // A higher sorting order draws the notice over an open view.
    EXPECT_GT(notice->GetComponent<Canvas>()->sortingOrder,
              LocalGameServicesViews::kViewSortingOrder);

    // Stops half a second before the notice is due to go, then runs to half a second after it.
    // These margins keep the test clear of the exact frame on which it ends.
    RunSeconds(LocalGameServices::kNoticeSeconds - 0.5F);
    EXPECT_EQ(services.CurrentNotice(), notice);
    RunSeconds(1.0F);
    EXPECT_EQ(services.CurrentNotice(), nullptr);
    EXPECT_EQ(scene.Find("Game Services Notice"), nullptr);

    // Already unlocked: no second notice.
    services.ReportProgress(kHard, 100.0, nullptr);
    EXPECT_EQ(services.CurrentNotice(), nullptr);
}

TEST_F(LocalGameServicesTest, UnlocksAreAnnouncedOneAfterAnotherWhereTheNoticesWereSent) {
    services.SetNoticePosition(GameServices::NoticePosition::Bottom);
    services.ReportProgress(kEasy, 100.0, nullptr);
    // The first notice is still up, so this one has to wait for its turn.
    services.ReportProgress(kHard, 100.0, nullptr);
    ASSERT_NE(services.CurrentNotice(), nullptr);
    EXPECT_EQ(TextsIn(*services.CurrentNotice()).back(), "Easy done");
    EXPECT_EQ(
        services.CurrentNotice()->FindChild("Panel")->GetComponent<RectTransform>()->AnchorMin().y,
        0.0F);

    // Half a second more than one notice lasts: the first is gone and the second has just begun.
    // The same stretch again outlasts the second.
    RunSeconds(LocalGameServices::kNoticeSeconds + 0.5F);
    ASSERT_NE(services.CurrentNotice(), nullptr);
    EXPECT_EQ(TextsIn(*services.CurrentNotice()).back(), "Hard done");
    RunSeconds(LocalGameServices::kNoticeSeconds + 0.5F);
    EXPECT_EQ(services.CurrentNotice(), nullptr);
}

TEST_F(LocalGameServicesTest, ANoticeLeavesWithItsNodeAndTheRestFollowOnReactivation) {
    services.ReportProgress(kEasy, 100.0, nullptr);
    services.ReportProgress(kHard, 100.0, nullptr);
    // Switching the node off takes down the current notice at once but keeps the waiting one.
    services.GetNode().SetActive(false);
    EXPECT_EQ(services.CurrentNotice(), nullptr);
    services.GetNode().SetActive(true);
    ASSERT_NE(services.CurrentNotice(), nullptr);
    // The interrupted notice is not shown again; the queue goes on with the next.
    EXPECT_EQ(TextsIn(*services.CurrentNotice()).back(), "Hard done");
}

}  // namespace
}  // namespace engine
