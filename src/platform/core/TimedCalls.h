#pragma once
// Timed calls by name: one queue per scene, ordered by due time and then by
// scheduling order, run at one fixed point of the frame on game (scaled) time.
// Calls keep running while their object is hidden; destroying the owner
// cancels them.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pulp {

class Component;

class TimedCalls {
public:
    void Schedule(Component* owner, std::string name, double due, float repeat, std::function<void()> call);
    void Cancel(Component* owner, std::string_view name);
    void CancelAll(Component* owner);
    bool IsPending(const Component* owner, std::string_view name) const;
    int PendingCount(const Component* owner, std::string_view name) const;
    // Runs every call due at `now` that was scheduled before this pass began;
    // a repeating call keeps its leftover time.
    void RunDue(double now);
    std::size_t size() const { return queue_.size(); }

private:
    struct Key {
        double due;
        std::uint64_t seq;
        bool operator<(const Key& o) const { return due != o.due ? due < o.due : seq < o.seq; }
    };
    struct Call {
        Component* owner;
        std::string name;
        float repeat;
        std::function<void()> call;
    };
    using Queue = std::map<Key, Call>;
    void Insert(Key key, Call call);
    void Unindex(Queue::iterator it);

    Queue queue_;
    std::unordered_map<const Component*, std::vector<Queue::iterator>> byOwner_;
    std::uint64_t nextSeq_ = 0;
};

}  // namespace pulp
