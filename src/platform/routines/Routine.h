// A timed step of the game written as a C++20 coroutine: a function returning Routine that may
// co_await WaitFrame{}, WaitSeconds{s}, WaitRealSeconds{s} or WaitRoutine{id}. The routine scheduler
// owns the coroutine once started and resumes it when its wait is over.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace vortex {

class RoutineScheduler;

/// Identity of a started routine; 0 is "none".
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

/// Resume in the next frame.
struct WaitFrame {};
/// Resume once this many seconds of scaled game time have passed (never in the same frame).
struct WaitSeconds {
    float seconds = 0.0f;
};
/// Resume once this many seconds of real time have passed, whatever the time scale.
struct WaitRealSeconds {
    float seconds = 0.0f;
};
/// Resume once the given routine has ended (finished or killed); at once if it already has.
struct WaitRoutine {
    RoutineId id;
};

enum class WaitKind : std::uint8_t { None, Frame, ScaledTime, RealTime, Routine };

class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        float waitSeconds = 0.0f;
        RoutineId waitFor;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }

        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitFrame) noexcept { return Set(WaitKind::Frame, 0.0f, {}); }
        Awaiter await_transform(WaitSeconds w) noexcept { return Set(WaitKind::ScaledTime, w.seconds, {}); }
        Awaiter await_transform(WaitRealSeconds w) noexcept { return Set(WaitKind::RealTime, w.seconds, {}); }
        Awaiter await_transform(WaitRoutine w) noexcept { return Set(WaitKind::Routine, 0.0f, w.id); }

    private:
        Awaiter Set(WaitKind kind, float seconds, RoutineId id) noexcept {
            waitKind = kind;
            waitSeconds = seconds;
            waitFor = id;
            return {};
        }
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle Release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

}  // namespace vortex
