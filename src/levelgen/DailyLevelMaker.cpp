/*
 * Spreads the making of the daily level over repeated calls: Prepare returns null until the search
 * succeeds, then the same challenge each time. Template sets the day on the component, and Prepare
 * reads it when it starts the search.
 */
#include "levelgen/DailyLevelMaker.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "levelgen/DailyLevel.h"

DailyLevelMaker::DailyLevelMaker() = default;

DailyLevelMaker::~DailyLevelMaker() = default;

const DailyChallenge* DailyLevelMaker::Prepare() {
    if (m_ready) {
        return &*m_ready;
    }
    if (!m_making) {
        m_making = std::make_unique<DailyLevel>(m_today);
    }
    const DailyLevel::Proven* proven = m_making->Advance(m_framesPerCall);
    if (proven == nullptr) {
        return nullptr;
    }
    engine::Log::Info(
        "Daily level of day " + std::to_string(m_today) + ": seed " + std::to_string(proven->seed) +
        " after " + std::to_string(proven->tries) + " tries, the bot won with " +
        std::to_string(static_cast<int>(proven->bot.shareLeft * 100.0F)) + " % of the clock left");
    // The level and stars are copied before the reset, because proven points into m_making.
    m_ready = DailyChallenge{m_today, proven->level, proven->stars};
    m_making.reset();
    return &*m_ready;
}

engine::Template DailyLevelMaker::Template(std::int64_t today) {
    return engine::Template("Daily level", [today](engine::Node& root) {
        root.AddComponent<DailyLevelMaker>().m_today = today;
    });
}
