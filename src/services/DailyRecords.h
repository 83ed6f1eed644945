#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The daily level's records, kept through SaveManager under keys of their own: the best win of
// the day last played (seconds left and stars) and the streak of days won in a row. Days are
// counted from 1970-01-01, UTC, as the front end's clock gives them.
class DailyRecords final {
  public:
    DailyRecords() = delete;

    struct Streak {
        // The last day won; meaningless while days is 0.
        std::int64_t lastDayWon = 0;
        // Days won in a row up to lastDayWon.
        int days = 0;
    };

    struct Best {
        float secondsLeft = 0.0F;
        int stars = 0;
    };

    // The streak after a win on day: one more for the day after the last won, unchanged for
    // that day again or an earlier one (the clock went back), else a new streak of one.
    static Streak AfterWin(const Streak& streak, std::int64_t day);
    // The streak as shown on today: broken once a whole day has gone by unwon. A today before
    // the last day won (the clock went back) shows it as it stands.
    static int DaysShown(const Streak& streak, std::int64_t today);

    static Streak SavedStreak();
    // The day's best win, none when it has none saved.
    static std::optional<Best> BestOf(std::int64_t day);
    // Saves a win on day: the streak, and the day's best where the win keeps more seconds or
    // earns more stars. True when the win is a new best of the day.
    static bool RecordWin(std::int64_t day, float secondsLeft, int stars);
    // Forgets every daily record ("Reset progress").
    static void Reset();

  private:
    // Saved data depends on these texts. Days are stored plus one, so that a key never written
    // (read as 0) means none.
    static constexpr std::string_view BEST_DAY_KEY = "dq7#@XZa!daily_day";
    static constexpr std::string_view BEST_SECONDS_KEY = "dq7#@XZa!daily_seconds";
    static constexpr std::string_view BEST_STARS_KEY = "dq7#@XZa!daily_stars";
    static constexpr std::string_view STREAK_DAY_KEY = "dq7#@XZa!streak_day";
    static constexpr std::string_view STREAK_DAYS_KEY = "dq7#@XZa!streak_days";
};
