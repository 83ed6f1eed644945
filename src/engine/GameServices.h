#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

// The game-services platform (leaderboards and achievements) as the game sees it. It lives on a
// node of the scene, so the game reaches it with SceneInstance<GameServices> and tests can put a
// fake of their own in its place.
//
// Every completion callback runs later on the main loop (from the service's Update, in a frame
// after the call), never inside the call that asked for it. A callback may be empty. Reports are
// accepted whether or not the local user has signed in.
class GameServices : public Component {
  public:
    // Completion of a request: true when it succeeded.
    using Completion = std::function<void(bool success)>;

    // Where the service's own pop-up notices appear.
    enum class NoticePosition { Top, Bottom };

    // What the service is started with: the leaderboards and achievements it knows, each by the
    // id the game reports to and the title its views show.
    class Configuration final {
      public:
        struct Entry {
            std::string id;
            std::string title;
        };

        // The words of the views and notices that a service draws itself (a platform's own speak
        // the device's language).
        struct Wording {
            std::string leaderboards = "Leaderboards";
            std::string achievements = "Achievements";
            // An unlocked achievement's value in the achievements view.
            std::string unlocked = "Unlocked";
            // The heading of the notice that announces an unlock.
            std::string achievementUnlocked = "Achievement unlocked";
        };

        std::vector<Entry> leaderboards;
        std::vector<Entry> achievements;
        Wording wording;
        // Writes a line to the log for every request.
        bool debugLogging = false;
    };

    // Replaces the configuration; may be called again.
    virtual void Initialize(Configuration configuration) = 0;
    virtual void SetDebugLogging(bool enabled) = 0;
    // Signs the local user in; onDone receives whether that worked.
    virtual void Authenticate(Completion onDone) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Submits a score to a leaderboard; the service keeps the user's best.
    virtual void ReportScore(std::string leaderboardId, std::int64_t score, Completion onDone) = 0;
    // Sets an achievement's progress in percent (0..100; 100 unlocks it). Progress never goes
    // back: a lower value than the one held changes nothing.
    virtual void ReportProgress(std::string achievementId, double percent, Completion onDone) = 0;
    // Open the service's own views, each on a canvas above everything else; a view already open
    // stays as it is.
    virtual void ShowLeaderboard() = 0;
    virtual void ShowAchievements() = 0;
    virtual void SetNoticePosition(NoticePosition position) = 0;
    // Closes the view opened last, as the back key would; false when none is open.
    virtual bool CloseOpenView() = 0;

  protected:
    GameServices() = default;
};

}  // namespace engine
