// The leaderboard's class-wide callback lists: ordered (receiver, handler) pairs that the client's
// results are delivered to. Adding appends, also a pair already present; removing takes out the
// last equal pair; invoking calls every pair that was listed when the invocation began, in order,
// even when a handler adds or removes pairs meanwhile.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vortex {

template <class... Args>
class CallbackList {
public:
    /// Calls the handler on its receiver.
    using Thunk = void (*)(void* receiver, Args... args);

    /// Appends (receiver, Method); Method is a member function of T taking Args.
    template <auto Method, class T>
    void Add(T& receiver) {
        pairs_.push_back({&receiver, &Call<T, Method>});
    }

    /// Takes out the last pair equal to (receiver, Method), if there is one.
    template <auto Method, class T>
    void Remove(T& receiver) {
        const Pair wanted{&receiver, &Call<T, Method>};
        const auto last = std::find(pairs_.rbegin(), pairs_.rend(), wanted);
        if (last != pairs_.rend()) pairs_.erase(std::next(last).base());
    }

    /// Takes out every pair of the receiver, whatever its handler: for a receiver that goes away.
    void RemoveAllOf(const void* receiver) {
        std::erase_if(pairs_, [receiver](const Pair& p) { return p.receiver == receiver; });
    }

    /// Calls every pair listed now, in list order; an empty list does nothing.
    void Invoke(Args... args) const {
        const std::vector<Pair> snapshot = pairs_;
        for (const Pair& p : snapshot) p.thunk(p.receiver, args...);
    }

    std::size_t Count() const { return pairs_.size(); }
    /// How many pairs (receiver, Method) are listed.
    template <auto Method, class T>
    std::size_t Count(T& receiver) const {
        return static_cast<std::size_t>(std::count(pairs_.begin(), pairs_.end(), Pair{&receiver, &Call<T, Method>}));
    }

private:
    struct Pair {
        void* receiver;
        Thunk thunk;
        bool operator==(const Pair&) const = default;
    };

    // One function per (class, member) pair, so its address identifies the handler.
    template <class T, auto Method>
    static void Call(void* receiver, Args... args) {
        (static_cast<T*>(receiver)->*Method)(args...);
    }

    std::vector<Pair> pairs_;
};

}  // namespace vortex
