#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "engine/Coroutine.h"

namespace engine {

class Time;
class Component;
class Routine;

namespace detail {
enum class RoutineWait { None, NextFrame, Seconds };

// Where a started routine stands. StopRequested means it was stopped during its own step: it is
// still running and is dropped once that step returns, since a coroutine frame is never
// destroyed from inside itself. Finished means the frame is destroyed and nothing remains.
enum class RoutineState { Waiting, Running, StopRequested, Finished };

struct RoutinePromise {
    const Time* time = nullptr;
    RoutineWait wait = RoutineWait::None;
    std::uint64_t suspendFrame = 0;
    double resumeAt = 0.0;
    std::exception_ptr error;

    Routine get_return_object();
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

// One started routine, shared by its component and the scene's scheduler.
struct RoutineSlot {
    coro::coroutine_handle<RoutinePromise> handle;
    std::string name;
    Component* owner = nullptr;
    RoutineState state = RoutineState::Waiting;
};
}  // namespace detail

// The return type of a routine: a member function of a component that co_awaits NextFrame or
// WaitSeconds. Routines take their parameters by value: references and lambda captures do not
// live in the coroutine frame. Nothing runs until Component::StartRoutine takes it.
class [[nodiscard]] Routine final {
  public:
    using promise_type = detail::RoutinePromise;
    using Handle = coro::coroutine_handle<promise_type>;

    explicit Routine(Handle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame to the caller, who must destroy it.
    Handle Release();

  private:
    Handle m_handle;
};

// Resumes the routine in the next frame, after Update.
struct NextFrame final {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes the routine in the first frame in which at least `seconds` of engine time have passed.
struct WaitSeconds final {
    float seconds = 0.0F;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Names a started routine; empty when the routine could not start. Reads as not running once
// the routine has ended or been stopped.
class RoutineHandle final {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineSlot> slot) : m_slot(std::move(slot)) {}

    bool IsRunning() const;
    const std::weak_ptr<detail::RoutineSlot>& Slot() const { return m_slot; }

  private:
    std::weak_ptr<detail::RoutineSlot> m_slot;
};

}  // namespace engine
