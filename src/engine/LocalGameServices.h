#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameServices.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class Node;

// The game services of a machine without the platform: the local user signs in at once, and
// the best score per leaderboard and the highest progress per achievement are kept in the
// engine's preference store under kKeyPrefix, so they survive a restart. Its views and its
// unlock notice are nodes it creates below its own node.
//
// Completions wait in a queue and are called from Update in a frame after the request; while
// the node is inactive they wait. An exception that escapes a completion is logged and the
// other completions still run.
class LocalGameServices final : public GameServices {
  public:
    static constexpr std::string_view kKeyPrefix = "GameServices.";
    // Engine seconds an unlock notice stays on screen.
    static constexpr float kNoticeSeconds = 3.0F;
    static constexpr const char* kLeaderboardViewName = "Game Services Leaderboard";
    static constexpr const char* kAchievementsViewName = "Game Services Achievements";

    void Initialize(Configuration configuration) override;
    void SetDebugLogging(bool enabled) override;
    void Authenticate(Completion onDone) override;
    bool IsAuthenticated() const override { return m_authenticated; }
    // An empty id reports failure and stores nothing; an id missing from the configuration is
    // stored all the same, with a warning, but no view lists it.
    void ReportScore(std::string leaderboardId, std::int64_t score, Completion onDone) override;
    // percent is clamped to 0..100; a value that is not a number reports failure.
    void ReportProgress(std::string achievementId, double percent, Completion onDone) override;
    void ShowLeaderboard() override;
    void ShowAchievements() override;
    void SetNoticePosition(NoticePosition position) override { m_noticePosition = position; }
    NoticePosition GetNoticePosition() const { return m_noticePosition; }

    // Makes every later sign-in fail (for tests of the game's failure path).
    void SetSignInFails(bool fails) { m_signInFails = fails; }

    // What the store holds: the best score, none before the first report.
    std::optional<std::int64_t> BestScore(std::string_view leaderboardId) const;
    // Progress in percent; 0 before the first report.
    double Progress(std::string_view achievementId) const;
    bool IsUnlocked(std::string_view achievementId) const;

    // Forgets every configured leaderboard's score and achievement's progress, as after a fresh
    // install; open views are closed, since they show what was forgotten.
    void ForgetRecords();

    // The open views (null when closed); closing destroys the view's nodes.
    Node* LeaderboardView() const;
    Node* AchievementsView() const;
    void CloseLeaderboard();
    void CloseAchievements();
    bool CloseOpenView() override;
    // The unlock notice on screen now; null when none is shown.
    Node* CurrentNotice() const { return m_notice.Get(); }
    // Completions not yet delivered.
    std::size_t PendingCompletions() const { return m_pending.size(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct PendingCompletion {
        Completion callback;
        bool success = false;
        // The frame the request was made in; delivered in a later one.
        std::uint64_t frame = 0;
    };

    void Complete(Completion onDone, bool success);
    void Debug(const std::string& line) const;
    void QueueNotice(std::string title);
    void StartNotices();
    Routine ShowNotices();
    static bool IsOpen(const Ref<Node>& view);
    void Close(Ref<Node>& view);

    Configuration m_configuration;
    bool m_authenticated = false;
    bool m_signInFails = false;
    NoticePosition m_noticePosition = NoticePosition::Top;
    std::vector<PendingCompletion> m_pending;
    // Titles of the unlocks still to be announced, oldest first.
    std::deque<std::string> m_notices;
    Ref<Node> m_notice;
    Ref<Node> m_leaderboardView;
    Ref<Node> m_achievementsView;
    // The view opened last, which the back key closes first.
    bool m_achievementsOnTop = false;
};

}  // namespace engine
