/*
 * Keeps scores and achievement progress in the engine's preferences and shows them in views built
 * below its own node. Reports reach the store at once, but their completions wait in m_pending
 * until Update runs in a later frame. An unlock goes from ReportProgress through QueueNotice into
 * m_notices, which the ShowNotices routine empties one title at a time. Scores and progress are
 * read back from the store at each query, while the configuration supplies the ids, titles and
 * wording.
 */
#include "engine/LocalGameServices.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/Engine.h"
#include "engine/LocalGameServicesViews.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/Template.h"

namespace engine {

namespace {

using Entries = std::vector<GameServices::Configuration::Entry>;

constexpr const char* kNoticeRoutine = "Notices";
constexpr const char* kNoScore = "\xE2\x80\x94";  // an em dash
constexpr double kFullProgress = 100.0;

// The result points into entries, so it must not be kept once that list is replaced or changed.
// Null means that no entry has the id.
const GameServices::Configuration::Entry* FindEntry(const Entries& entries, std::string_view id) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [id](const auto& entry) { return entry.id == id; });
    return found == entries.end() ? nullptr : &*found;
}

// Falls back to the id itself, so that an achievement absent from the configuration still has a
// text for its notice.
std::string TitleOf(const Entries& entries, std::string_view id) {
    const auto* entry = FindEntry(entries, id);
    return entry != nullptr ? entry->title : std::string(id);
}

std::string ScoreKey(std::string_view id) {
    return std::string(LocalGameServices::kKeyPrefix) + "Score." + std::string(id);
}

std::string ProgressKey(std::string_view id) {
    return std::string(LocalGameServices::kKeyPrefix) + "Progress." + std::string(id);
}

}  // namespace

// Replaces the whole configuration, debugLogging included, so a setting made earlier through
// SetDebugLogging is overwritten. It is stored before the log line because Debug reads the flag
// from it.
void LocalGameServices::Initialize(Configuration configuration) {
    m_configuration = std::move(configuration);
    Debug("Game services: initialised");
}

void LocalGameServices::SetDebugLogging(bool enabled) {
    m_configuration.debugLogging = enabled;
}

// IsAuthenticated gives the new answer as soon as this returns; the completion follows in a later
// frame.
void LocalGameServices::Authenticate(Completion onDone) {
    m_authenticated = !m_signInFails;
    Debug(m_authenticated ? "Game services: signed in locally" : "Game services: sign-in failed");
    Complete(std::move(onDone), m_authenticated);
}

void LocalGameServices::ReportScore(std::string leaderboardId, std::int64_t score,
                                    Completion onDone) {
    if (leaderboardId.empty()) {
        Log::Warning("Game services: a score without a leaderboard id was ignored");
        Complete(std::move(onDone), false);
        return;
    }
    if (FindEntry(m_configuration.leaderboards, leaderboardId) == nullptr) {
        Log::Warning("Game services: unknown leaderboard " + leaderboardId);
    }
    const std::optional<std::int64_t> best = BestScore(leaderboardId);
    // The first score is stored whatever its value, even a negative one; after that only a higher
    // one is. A stored text that BestScore cannot read counts as no score and is replaced. Text
    // keeps all 64 bits, whereas a float would lose whole numbers above 16777216.
    if (!best || score > *best) {
        GetEngine().GetPreferences().SetString(ScoreKey(leaderboardId), std::to_string(score));
    }
    Debug("Game services: score " + std::to_string(score) + " reported to " + leaderboardId);
    // A score that does not beat the best is still reported as a success.
    Complete(std::move(onDone), true);
}

void LocalGameServices::ReportProgress(std::string achievementId, double percent,
                                       Completion onDone) {
    // NaN has to be caught here because clamping would let it through. Infinity is accepted and
    // clamps to 100.
    if (achievementId.empty() || std::isnan(percent)) {
        Log::Warning("Game services: a progress report without an id or a number was ignored");
        Complete(std::move(onDone), false);
        return;
    }
    if (FindEntry(m_configuration.achievements, achievementId) == nullptr) {
        Log::Warning("Game services: unknown achievement " + achievementId);
    }
    const double held = Progress(achievementId);
    // Compared as stored, so that a value just under 100 that the store rounds up to 100 still
    // announces the unlock it makes.
    const auto stored = static_cast<float>(std::clamp(percent, 0.0, kFullProgress));
    // Progress only rises: a report of 40 after 60 changes nothing. A report of 99.9999999 becomes
    // 100 as a float and so unlocks. Once 100 is held, no clamped value can exceed it, so the
    // notice is queued once unless the record is deleted.
    if (stored > held) {
        GetEngine().GetPreferences().SetFloat(ProgressKey(achievementId), stored);
        if (held < kFullProgress && stored >= kFullProgress) {
            QueueNotice(TitleOf(m_configuration.achievements, achievementId));
        }
    }
    Debug("Game services: progress " + std::to_string(percent) + " reported to " + achievementId);
    Complete(std::move(onDone), true);
}

std::optional<std::int64_t> LocalGameServices::BestScore(std::string_view leaderboardId) const {
    const PreferenceStore& store = GetEngine().GetPreferences();
    const std::string key = ScoreKey(leaderboardId);
    if (!store.HasKey(key)) {
        return std::nullopt;
    }
    const std::string text = store.GetString(key);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number that fits: "12a" stops before the end, and a value beyond
    // 64 bits sets the error instead of throwing.
    if (error != std::errc{} || end != text.data() + text.size()) {
        Log::Warning("Game services: a stored score could not be read");
        return std::nullopt;
    }
    return value;
}

double LocalGameServices::Progress(std::string_view achievementId) const {
    const double value = GetEngine().GetPreferences().GetFloat(ProgressKey(achievementId));
    // Written as a negation so that a stored NaN also reads as no progress.
    if (!(value >= 0.0)) {
        return 0.0;
    }
    return std::min(value, kFullProgress);
}

bool LocalGameServices::IsUnlocked(std::string_view achievementId) const {
    return Progress(achievementId) >= kFullProgress;
}

void LocalGameServices::ForgetRecords() {
    PreferenceStore& store = GetEngine().GetPreferences();
    // The keys are built from the configured ids, so a record stored under an unconfigured id
    // stays.
    for (const auto& entry : m_configuration.leaderboards) {
        store.DeleteKey(ScoreKey(entry.id));
    }
    for (const auto& entry : m_configuration.achievements) {
        store.DeleteKey(ProgressKey(entry.id));
    }
    CloseLeaderboard();
    CloseAchievements();
    Debug("Game services: records forgotten");
}

void LocalGameServices::ShowLeaderboard() {
    if (IsOpen(m_leaderboardView)) {
        return;
    }
    // The rows are copied from the store now, so a score reported while the view is open does not
    // alter them.
    std::vector<LocalGameServicesViews::Row> rows;
    for (const auto& entry : m_configuration.leaderboards) {
        const std::optional<std::int64_t> best = BestScore(entry.id);
        rows.push_back({entry.title, best ? std::to_string(*best) : kNoScore, "icon_trophy",
                        !best.has_value()});
    }
    // The close handler holds a Ref and tests it before use, so that it does not call into a
    // component that no longer exists.
    Ref<LocalGameServices> self(this);
    m_achievementsOnTop = false;
    m_leaderboardView = &GetScene().Instantiate(
        LocalGameServicesViews::View(kLeaderboardViewName, m_configuration.wording.leaderboards,
                                     std::move(rows),
                                     [self] {
                                         if (self) {
                                             self->CloseLeaderboard();
                                         }
                                     }),
        &GetNode());
}

void LocalGameServices::ShowAchievements() {
    if (IsOpen(m_achievementsView)) {
        return;
    }
    std::vector<LocalGameServicesViews::Row> rows;
    for (const auto& entry : m_configuration.achievements) {
        const double progress = Progress(entry.id);
        const bool unlocked = progress >= kFullProgress;
        // Rounded down, so that nothing short of an unlock reads as 100%.
        const auto shown = static_cast<int>(std::floor(progress));
        rows.push_back({entry.title,
                        unlocked ? m_configuration.wording.unlocked : std::to_string(shown) + "%",
                        unlocked ? "icon_star" : "lock", !unlocked});
    }
    Ref<LocalGameServices> self(this);
    m_achievementsOnTop = true;
    m_achievementsView = &GetScene().Instantiate(
        LocalGameServicesViews::View(kAchievementsViewName, m_configuration.wording.achievements,
                                     std::move(rows),
                                     [self] {
                                         if (self) {
                                             self->CloseAchievements();
                                         }
                                     }),
        &GetNode());
}

Node* LocalGameServices::LeaderboardView() const {
    return IsOpen(m_leaderboardView) ? m_leaderboardView.Get() : nullptr;
}

Node* LocalGameServices::AchievementsView() const {
    return IsOpen(m_achievementsView) ? m_achievementsView.Get() : nullptr;
}

void LocalGameServices::CloseLeaderboard() {
    Close(m_leaderboardView);
}

void LocalGameServices::CloseAchievements() {
    Close(m_achievementsView);
}

bool LocalGameServices::CloseOpenView() {
    const bool leaderboard = IsOpen(m_leaderboardView);
    const bool achievements = IsOpen(m_achievementsView);
    // With both views open, the flag picks the one opened last. With one open, the flag may still
    // refer to a view closed since, so it is overruled. False tells the caller that there was
    // nothing to close.
    if (achievements && (m_achievementsOnTop || !leaderboard)) {
        CloseAchievements();
    } else if (leaderboard) {
        CloseLeaderboard();
    } else {
        return false;
    }
    return true;
}

bool LocalGameServices::IsOpen(const Ref<Node>& view) {
    // A destroyed view lingers until the end of the frame but counts as closed at once.
    return view && !view->IsDestroyed();
}

void LocalGameServices::Close(Ref<Node>& view) {
    if (Node* node = view.Get()) {
        GetScene().Destroy(*node);
    }
    // Dropping the reference lets the view be opened again in the same frame, while the old nodes
    // await removal.
    view.Reset();
}

void LocalGameServices::OnEnable() {
    // Titles queued while the node was inactive are still in m_notices; this starts the routine
    // for them.
    StartNotices();
}

void LocalGameServices::OnDisable() {
    // Deactivation ends the notice routine, which would otherwise have taken the notice down.
    Close(m_notice);
}

void LocalGameServices::Update() {
    const std::uint64_t now = GetEngine().GetTime().FrameCount();
    std::vector<PendingCompletion> due;
    std::vector<PendingCompletion> waiting;
    // A request made in frame 10 is not due in frame 10 but is in frame 11. Both lists keep the
    // order in which requests were made.
    for (PendingCompletion& pending : m_pending) {
        (pending.frame < now ? due : waiting).push_back(std::move(pending));
    }
    // A completion may make new requests: they queue for a later frame.
    m_pending = std::move(waiting);
    // The loop runs over a local list, so a callback that adds to m_pending through Complete
    // cannot invalidate it.
    for (const PendingCompletion& pending : due) {
        try {
            pending.callback(pending.success);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in game services callback: ") + e.what());
        } catch (...) {
            Log::Error("Exception in game services callback: unknown exception");
        }
    }
}

void LocalGameServices::Complete(Completion onDone, bool success) {
    // A request without a callback queues nothing, so PendingCompletions does not count it.
    if (onDone) {
        m_pending.push_back({std::move(onDone), success, GetEngine().GetTime().FrameCount()});
    }
}

void LocalGameServices::Debug(const std::string& line) const {
    if (m_configuration.debugLogging) {
        Log::Info(line);
    }
}

void LocalGameServices::QueueNotice(std::string title) {
    m_notices.push_back(std::move(title));
    StartNotices();
}

void LocalGameServices::StartNotices() {
    // The running check keeps two routines from emptying the same queue and overwriting m_notice.
    // A title queued during a run needs no new start, since the running loop picks it up.
    if (!m_notices.empty() && !IsRoutineRunning(kNoticeRoutine) && GetNode().ActiveInHierarchy()) {
        StartRoutine(kNoticeRoutine, ShowNotices());
    }
}

Routine LocalGameServices::ShowNotices() {
    // The queue is read afresh after each wait, so titles added meanwhile are shown too. Two
    // unlocks at once appear one after the other, 3 seconds each. The position is read as each
    // notice is built, so a change applies from the next one.
    while (!m_notices.empty()) {
        const Template notice = LocalGameServicesViews::Notice(
            m_configuration.wording.achievementUnlocked, m_notices.front(), m_noticePosition);
        // Removed only after the notice is built from it, and before the wait, so that an
        // interrupted routine does not leave a title already shown at the front.
        m_notices.pop_front();
        m_notice = &GetScene().Instantiate(notice, &GetNode());
        co_await WaitSeconds{kNoticeSeconds};
        Close(m_notice);
    }
}

}  // namespace engine
