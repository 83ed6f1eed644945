#pragma once

#include <cstdint>

// The front end's reading of the date for the daily level: game code reads no clock.
class DailyClock final {
  public:
    DailyClock() = delete;

    // Today in days since 1970-01-01, UTC, from the system clock.
    static std::int64_t Today();
};
