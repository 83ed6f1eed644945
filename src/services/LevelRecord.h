#pragma once

#include <string>

// A level's best win: what was left of its clock and the stars it earned.
struct LevelRecord final {
    // Seconds on the clock when the last treasure was counted, in whole tenths as the screens
    // show them.
    float secondsLeft = 0.0F;
    // secondsLeft over the level's starting seconds, 1 at most.
    float shareLeft = 0.0F;
    // 1 to 3.
    int stars = 1;

    // No level's clock holds a day, so a record beyond one is damaged.
    static constexpr float kMaxSeconds = 86400.0F;

    // Whether every field lies in its range (finite numbers, seconds 0 to kMaxSeconds, share 0 to
    // 1, stars 1 to 3): what a record read back from a damaged store is held to.
    bool IsValid() const;
    // Shows more seconds left than other: a tie, or a difference that a stored float's last bits
    // make, is no better.
    bool Beats(const LevelRecord& other) const {
        return secondsLeft > other.secondsLeft + kTenth * 0.5F;
    }
    // secondsLeft as the texts show it: the whole seconds ("12") and the tenth ("3"), which each
    // language joins in its own way.
    std::string WholeSeconds() const;
    std::string Tenths() const;
    // secondsLeft rounded down to the tenths that are kept.
    static float ShownSeconds(float seconds);

    static constexpr float kTenth = 0.1F;
};
