/*
 * Works out the daily streak and keeps it, with one day's best win, through SaveManager. RecordWin
 * loads the saved streak, passes it through AfterWin and writes it back, then compares the win
 * with BestOf for the same day and saves the better figures. Only one day's best is held, so a win
 * saved for another day replaces it.
 */
#include "services/DailyRecords.h"

#include <algorithm>

#include "services/SaveManager.h"

namespace {

// Day numbers of this era fit the store's integers many times over.
int Stored(std::int64_t day) {
    return static_cast<int>(day) + 1;
}

}  // namespace

DailyRecords::Streak DailyRecords::AfterWin(const Streak& streak, std::int64_t day) {
    if (streak.days > 0 && day <= streak.lastDayWon) {
        return streak;
    }
    if (streak.days > 0 && day == streak.lastDayWon + 1) {
        return {day, streak.days + 1};
    }
    return {day, 1};
}

int DailyRecords::DaysShown(const Streak& streak, std::int64_t today) {
    // With 3 days won up to day 10, day 11 still shows 3, and day 12 shows 0.
    return streak.days > 0 && today <= streak.lastDayWon + 1 ? streak.days : 0;
}

DailyRecords::Streak DailyRecords::SavedStreak() {
    const int day = SaveManager::LoadInt(STREAK_DAY_KEY);
    const int days = SaveManager::LoadInt(STREAK_DAYS_KEY);
    if (day <= 0 || days <= 0) {
        return {};
    }
    // Undoes the shift made by Stored: a saved 101 is day 100.
    return {day - 1, days};
}

std::optional<DailyRecords::Best> DailyRecords::BestOf(std::int64_t day) {
    if (SaveManager::LoadInt(BEST_DAY_KEY) != Stored(day)) {
        return std::nullopt;
    }
    return Best{SaveManager::LoadFloat(BEST_SECONDS_KEY),
                std::clamp(SaveManager::LoadInt(BEST_STARS_KEY), 0, 3)};
}

bool DailyRecords::RecordWin(std::int64_t day, float secondsLeft, int stars) {
    const Streak streak = AfterWin(SavedStreak(), day);
    SaveManager::SaveInt(STREAK_DAY_KEY, Stored(streak.lastDayWon));
    SaveManager::SaveInt(STREAK_DAYS_KEY, streak.days);
    const std::optional<Best> best = BestOf(day);
    if (best && best->secondsLeft >= secondsLeft && best->stars >= stars) {
        return false;
    }
    SaveManager::SaveInt(BEST_DAY_KEY, Stored(day));
    // The two maxima are taken separately, so the saved best may join two wins: 40 seconds with 2
    // stars, then 30 seconds with 3 stars, is kept as 40 seconds and 3 stars.
    SaveManager::SaveFloat(BEST_SECONDS_KEY,
                           best ? std::max(best->secondsLeft, secondsLeft) : secondsLeft);
    SaveManager::SaveInt(BEST_STARS_KEY, best ? std::max(best->stars, stars) : stars);
    return true;
}

void DailyRecords::Reset() {
    for (const std::string_view key :
         {BEST_DAY_KEY, BEST_SECONDS_KEY, BEST_STARS_KEY, STREAK_DAY_KEY, STREAK_DAYS_KEY}) {
        SaveManager::Remove(key);
    }
}
