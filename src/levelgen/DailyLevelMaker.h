#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Template.h"
#include "flow/DailySource.h"

class DailyLevel;

// The game's DailySource: today's DailyLevel, made kFramesPerCall of the bot's frames per call
// of Prepare (the game controller calls it once a frame while the player waits), and kept for
// the rest of the run. Measured on a Release build (meadowdash_bench, "daily proof"): a call
// costs about 1.5 ms (2.5 ms at worst) and a day's whole search about 7 ms, some five calls; a
// Debug build is about ten times slower, which the spreading keeps off any one frame.
class DailyLevelMaker final : public DailySource {
  public:
    static constexpr int kFramesPerCall = 120;

    DailyLevelMaker();
    ~DailyLevelMaker() override;
    DailyLevelMaker(const DailyLevelMaker&) = delete;
    DailyLevelMaker& operator=(const DailyLevelMaker&) = delete;

    // Scene settings
    // Days since 1970-01-01, UTC, as the front end read them from its clock.
    std::int64_t m_today = 0;
    int m_framesPerCall = kFramesPerCall;

    std::int64_t Today() const override { return m_today; }
    const DailyChallenge* Prepare() override;

    // A root holding a maker for today.
    static engine::Template Template(std::int64_t today);

  private:
    std::unique_ptr<DailyLevel> m_making;
    std::optional<DailyChallenge> m_ready;
};
