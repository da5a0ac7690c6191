#pragma once

#include "Subscription.h"

#include <functional>
#include <memory>
#include <vector>

namespace zefo {

// The listeners of one kind of event, called in the order they were added. A listener may add
// or remove listeners (itself included) while it is being called: one removed during a
// notification is not called after its removal.
template <class... Args> class Listeners {
public:
    using Listener = std::function<void(Args...)>;

    Listeners() = default;
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    Subscription add(Listener fn) {
        const int id = nextId_++;
        entries_->push_back({id, std::move(fn)});
        std::weak_ptr<std::vector<Entry>> weak = entries_;
        return Subscription([weak, id] {
            if (auto list = weak.lock())
                std::erase_if(*list, [id](const Entry& e) { return e.id == id; });
        });
    }

    bool isEmpty() const { return entries_->empty(); }

    void notify(const Args&... args) const {
        // A copy: the list may change while we notify.
        const auto entries = *entries_;
        for (const auto& entry : entries) {
            if (contains(entry.id))
                entry.fn(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };

    bool contains(int id) const {
        for (const auto& e : *entries_)
            if (e.id == id)
                return true;
        return false;
    }

    int nextId_ = 0;
    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
};

} // namespace zefo
