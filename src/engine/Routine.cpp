/*
 * Passes ownership of coroutine frames between Routine objects and records in the promise what a
 * suspended routine waits for. The await types only write these fields; the scene's RunRoutines
 * compares them with the clock and resumes the routine.
 */
#include "engine/Routine.h"

#include <utility>

#include "engine/Time.h"

namespace engine {

Routine detail::RoutinePromise::get_return_object() {
    return Routine(Routine::Handle::from_promise(*this));
}

// Emptying the source leaves one owner, so the frame is not destroyed twice.
Routine::Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

Routine::Handle Routine::Release() {
    return std::exchange(m_handle, {});
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wait = detail::RoutineWait::NextFrame;
    promise.suspendFrame = promise.time != nullptr ? promise.time->FrameCount() : 0;
}

void WaitSeconds::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wait = detail::RoutineWait::Seconds;
    promise.suspendFrame = promise.time != nullptr ? promise.time->FrameCount() : 0;
    const double now = promise.time != nullptr ? promise.time->TimeSinceStart() : 0.0;
    // WaitSeconds of 0.5 at time 2.0 sets resumeAt to 2.5. The suspend frame is recorded as well,
    // so a wait of zero seconds still lasts until a later frame.
    promise.resumeAt = now + static_cast<double>(seconds);
}

bool RoutineHandle::IsRunning() const {
    const auto slot = m_slot.lock();
    return slot && slot->state != detail::RoutineState::Finished;
}

}  // namespace engine
