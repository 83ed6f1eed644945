/*
 * Follows the stick's longer axis: a held direction counts down to its repeats, while a new one
 * past the press threshold starts a fresh push and a longer wait.
 */
#include "desktop/StickNavigator.h"

#include <cmath>

using engine::InputAction;

std::optional<StickNavigator::Move> StickNavigator::Step(const engine::Vector2& stick,
                                                         float seconds) {
    const bool horizontal = std::fabs(stick.x) > std::fabs(stick.y);
    const float push = horizontal ? std::fabs(stick.x) : std::fabs(stick.y);
    InputAction way = InputAction::NavigateUp;
    if (horizontal) {
        way = stick.x > 0.0F ? InputAction::NavigateRight : InputAction::NavigateLeft;
    } else if (stick.y < 0.0F) {
        way = InputAction::NavigateDown;
    }
    if (m_held == way && push > kReleaseThreshold) {
        m_untilRepeat -= seconds;
        if (m_untilRepeat > 0.0F) {
            return std::nullopt;
        }
        // Adding keeps the overshoot, so the rate stays even: from -0.02 s the next repeat is due
        // in 0.13 s.
        m_untilRepeat += kRepeatSeconds;
        return Move{way, true};
    }
    if (push > kPressThreshold) {
        m_held = way;
        m_untilRepeat = kFirstRepeatSeconds;
        return Move{way, false};
    }
    m_held.reset();
    return std::nullopt;
}
