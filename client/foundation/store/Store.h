#pragma once

#include "Listeners.h"

#include <functional>
#include <utility>

namespace zefo {

// An observable state record. `update` mutates a copy; subscribers hear about the
// result only when it differs from the state before (State needs operator==).
// Subscribers are called with (now, prev) in the order they subscribed.
template <class State> class Store {
public:
    using Listener = std::function<void(const State& now, const State& prev)>;

    Store() = default;
    explicit Store(State initial)
        : state_(std::move(initial)) {}
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const State& state() const { return state_; }

    void setState(State next) {
        if (next == state_)
            return;
        State prev = std::exchange(state_, std::move(next));
        listeners_.notify(state_, prev);
    }

    template <class Fn> void update(Fn&& mutate) {
        State copy = state_;
        std::forward<Fn>(mutate)(copy);
        setState(std::move(copy));
    }

    // The listener hears every change for as long as the returned subscription lives.
    Subscription subscribe(Listener fn) { return listeners_.add(std::move(fn)); }

private:
    State state_{};
    Listeners<const State&, const State&> listeners_;
};

} // namespace zefo
