/*
 * Counts whole UTC days from the system clock's time since the epoch.
 */
#include "desktop/DailyClock.h"

#include <chrono>

// Division truncates toward zero, so negative seconds are shifted first: -1 gives -86400 / 86400 =
// -1, not 0.
std::int64_t DailyClock::Today() {
    constexpr std::int64_t kSecondsPerDay = 86400;
    const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
    // Rounded down, for a clock set before 1970 as well.
    return seconds >= 0 ? seconds / kSecondsPerDay
                        : (seconds - kSecondsPerDay + 1) / kSecondsPerDay;
}
