#pragma once
// Waiting routines: C++20 coroutines owned by a component.
//
//   Routine MakeAttack() {
//       co_await Wait(0.1f);       // game seconds (scaled time)
//       co_await WaitReal(0.5f);   // real seconds (ignores the time scale)
//       co_await NextFrame{};      // the next frame
//   }
//   StartRoutine(MakeAttack());
//
// A routine runs at once until its first wait; afterwards it resumes in the
// frame phase of timed calls and routines, never twice in one frame.
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "platform/io/StdGaps.h"

namespace pulp {

class Component;
struct Time;

struct Wait {
    float seconds;
};
struct WaitReal {
    float seconds;
};
struct NextFrame {};

class Routine {
public:
    enum class WaitKind { Frame, Game, Real };

    struct promise_type {
        const Time* time = nullptr;
        WaitKind kind = WaitKind::Frame;
        double wakeAt = 0.0;
        std::int64_t suspendedFrame = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(coroutine_handle<promise_type>::from_promise(*this)); }
        suspend_always initial_suspend() noexcept { return {}; }
        suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Awaiter {
            promise_type& promise;
            WaitKind kind;
            double seconds;
            bool await_ready() const noexcept { return false; }
            void await_suspend(coroutine_handle<>) noexcept;
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(Wait w) { return {*this, WaitKind::Game, w.seconds}; }
        Awaiter await_transform(WaitReal w) { return {*this, WaitKind::Real, w.seconds}; }
        Awaiter await_transform(NextFrame) { return {*this, WaitKind::Frame, 0.0}; }
    };
    using Handle = coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Owns the running routines of a scene and resumes them when due.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void Start(Component* owner, Routine routine);
    void StopAll(Component* owner);
    // Resumes every routine whose wait is over; routines started during the
    // pass wait for the next one.
    void RunDue();
    int CountOf(const Component* owner) const;
    void Clear();
    int size() const;

private:
    struct Entry {
        Component* owner;
        Routine::Handle handle;
        bool dead = false;
    };
    bool Due(const Routine::promise_type& p) const;
    void Resume(Entry& e);

    const Time& time_;
    std::vector<Entry> entries_;
    // Routines executing right now (one starting another nests) and those of
    // them asked to stop: they are destroyed once they suspend.
    std::vector<Routine::Handle> running_;
    std::vector<Routine::Handle> stopRequested_;
};

}  // namespace pulp
