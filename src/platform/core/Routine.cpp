/*
 * Keeps a list of suspended coroutines and resumes each when the wait it last asked for is over. A
 * co_await stores its kind, frame and wake time in the promise, and Due later compares those with
 * the shared clock. Start and RunDue both go through Resume, which runs the routine and destroys
 * it if it has finished, failed or been stopped meanwhile. Dead entries stay in the list until
 * RunDue sweeps them out after its loop, so positions hold while routines run.
 */
#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace pulp {
namespace {
// Frame times add up in double; a wait of exactly n frames must not slip to n+1.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Routine::promise_type::Awaiter::await_suspend(coroutine_handle<>) noexcept {
    promise.kind = kind;
    promise.suspendedFrame = promise.time->frameCount;
    if (kind == WaitKind::Game)
        promise.wakeAt = promise.time->time + seconds;
    else if (kind == WaitKind::Real)
        promise.wakeAt = promise.time->unscaledTime + seconds;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
}

void RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    h.promise().time = &time_;
    entries_.push_back({owner, h});
    // Resume by position: the vector may grow while the routine runs.
    const std::size_t index = entries_.size() - 1;
    Resume(entries_[index]);
}

void RoutineScheduler::Resume(Entry& e) {
    // The handle is copied first because a routine that starts another can make entries_
    // reallocate, leaving `e` dangling after resume().
    Routine::Handle h = e.handle;
    running_.push_back(h);
    h.resume();
    running_.pop_back();
    const auto stop = std::find(stopRequested_.begin(), stopRequested_.end(), h);
    const bool stopped = stop != stopRequested_.end();
    if (stopped) stopRequested_.erase(stop);
    // Copied out before destroy() frees the promise that holds it; the rethrow comes last so the
    // bookkeeping is already complete.
    std::exception_ptr error = h.promise().error;
    if (h.done() || stopped || error) {
        // `e` may have moved if the routine started others; find it again.
        for (auto& entry : entries_)
            if (entry.handle == h) {
                entry.dead = true;
                entry.handle = {};
            }
        h.destroy();
    }
    if (error) std::rethrow_exception(error);
}

void RoutineScheduler::StopAll(Component* owner) {
    for (auto& e : entries_) {
        if (e.dead || e.owner != owner) continue;
        if (std::find(running_.begin(), running_.end(), e.handle) != running_.end()) {
            if (std::find(stopRequested_.begin(), stopRequested_.end(), e.handle) == stopRequested_.end())
                stopRequested_.push_back(e.handle);
            continue;
        }
        e.handle.destroy();
        e.handle = {};
        e.dead = true;
    }
}

bool RoutineScheduler::Due(const Routine::promise_type& p) const {
    // A wait of zero seconds still ends no earlier than the next frame.
    if (p.suspendedFrame >= time_.frameCount) return false;
    switch (p.kind) {
        case Routine::WaitKind::Frame: return true;
        // Widened to double, 0.1f is about 0.1000000015, so for a wait begun at time 0 a clock
        // reading 0.1 falls just short, and the epsilon makes it due.
        case Routine::WaitKind::Game: return time_.time + kTimeEpsilon >= p.wakeAt;
        case Routine::WaitKind::Real: return time_.unscaledTime + kTimeEpsilon >= p.wakeAt;
    }
    return false;
}

void RoutineScheduler::RunDue() {
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].dead || !Due(entries_[i].handle.promise())) continue;
        Resume(entries_[i]);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

int RoutineScheduler::CountOf(const Component* owner) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [owner](const Entry& e) { return !e.dead && e.owner == owner; }));
}

int RoutineScheduler::size() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

}  // namespace pulp
