/*
 * Advances the frame clock and averages recent frame times from a ring buffer, whose next slot
 * wraps round to overwrite the oldest entry.
 */
#include "engine/Time.h"

#include <algorithm>
#include <numeric>

namespace engine {

void Time::Advance(float deltaSeconds) {
    m_deltaTime = std::max(0.0F, deltaSeconds);
    m_time += m_deltaTime;
    ++m_frameCount;
    m_recent[static_cast<std::size_t>(m_recentNext)] = m_deltaTime;
    m_recentNext = (m_recentNext + 1) % kSmoothingFrames;
    m_recentCount = std::min(m_recentCount + 1, kSmoothingFrames);
    // Until the ring is full, only its first m_recentCount slots hold frames.
    const float sum = std::accumulate(m_recent.begin(), m_recent.begin() + m_recentCount, 0.0F);
    m_smoothDeltaTime = sum / static_cast<float>(m_recentCount);
}

}  // namespace engine
