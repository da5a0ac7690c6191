#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zefo {

// An observable state record. `update` mutates a copy; subscribers hear about the
// result only when it differs from the state before (State needs operator==).
// Subscribers are called with (now, prev) in the order they subscribed.
template <class State> class Store {
public:
    using Listener = std::function<void(const State& now, const State& prev)>;
    using Unsubscribe = std::function<void()>;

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
        // Copy the list: a listener may subscribe or unsubscribe while we notify.
        const auto listeners = *listeners_;
        for (const auto& entry : listeners) {
            if (isSubscribed(entry.id))
                entry.fn(state_, prev);
        }
    }

    template <class Fn> void update(Fn&& mutate) {
        State copy = state_;
        std::forward<Fn>(mutate)(copy);
        setState(std::move(copy));
    }

    // Returns a function that removes the listener; safe to call after the store is gone
    // and safe to call twice.
    [[nodiscard]] Unsubscribe subscribe(Listener fn) {
        const int id = nextId_++;
        listeners_->push_back({id, std::move(fn)});
        std::weak_ptr<std::vector<Entry>> weak = listeners_;
        return [weak, id] {
            if (auto list = weak.lock())
                std::erase_if(*list, [id](const Entry& e) { return e.id == id; });
        };
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };

    bool isSubscribed(int id) const {
        for (const auto& e : *listeners_)
            if (e.id == id)
                return true;
        return false;
    }

    State state_{};
    int nextId_ = 0;
    std::shared_ptr<std::vector<Entry>> listeners_ = std::make_shared<std::vector<Entry>>();
};

} // namespace zefo
