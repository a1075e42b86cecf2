#include "platform/core/TimedCalls.h"

#include <algorithm>

namespace pulp {

void TimedCalls::Insert(Key key, Call call) {
    auto [it, inserted] = queue_.emplace(key, std::move(call));
    byOwner_[it->second.owner].push_back(it);
}

void TimedCalls::Unindex(Queue::iterator it) {
    auto owner = byOwner_.find(it->second.owner);
    if (owner == byOwner_.end()) return;
    std::erase(owner->second, it);
    if (owner->second.empty()) byOwner_.erase(owner);
}

void TimedCalls::Schedule(Component* owner, std::string name, double due, float repeat, std::function<void()> call) {
    Insert({due, nextSeq_++}, {owner, std::move(name), repeat, std::move(call)});
}

void TimedCalls::Cancel(Component* owner, std::string_view name) {
    auto found = byOwner_.find(owner);
    if (found == byOwner_.end()) return;
    std::vector<Queue::iterator> calls = found->second;
    for (auto it : calls)
        if (it->second.name == name) {
            Unindex(it);
            queue_.erase(it);
        }
}

void TimedCalls::CancelAll(Component* owner) {
    auto found = byOwner_.find(owner);
    if (found == byOwner_.end()) return;
    for (auto it : found->second) queue_.erase(it);
    byOwner_.erase(found);
}

int TimedCalls::PendingCount(const Component* owner, std::string_view name) const {
    auto found = byOwner_.find(owner);
    if (found == byOwner_.end()) return 0;
    return static_cast<int>(
        std::count_if(found->second.begin(), found->second.end(), [&](auto it) { return it->second.name == name; }));
}

bool TimedCalls::IsPending(const Component* owner, std::string_view name) const {
    return PendingCount(owner, name) > 0;
}

void TimedCalls::RunDue(double now) {
    const std::uint64_t passStart = nextSeq_;
    // Calls that come due during the pass (a call scheduling another with no
    // delay) wait for the next frame, so a pass always ends.
    auto it = queue_.begin();
    while (it != queue_.end() && it->first.due <= now) {
        if (it->first.seq >= passStart) {
            ++it;
            continue;
        }
        Key key = it->first;
        Call call = std::move(it->second);
        Unindex(it);
        queue_.erase(it);
        if (call.repeat > 0.0f) {
            // Re-queued before running, so the call may cancel itself.
            Insert({key.due + call.repeat, nextSeq_++}, {call.owner, call.name, call.repeat, call.call});
        }
        call.call();
        // The callback may have changed the queue; restart from the front.
        it = queue_.begin();
    }
}

}  // namespace pulp
