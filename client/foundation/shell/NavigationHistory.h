#pragma once

#include "Location.h"
#include "store/Store.h"

#include <QList>

namespace zefo {

struct NavigationState {
    QList<Location> entries{Location{}};
    int index = 0;
    bool operator==(const NavigationState&) const = default;

    const Location& location() const { return entries[index]; }
    bool canGoBack() const { return index > 0; }
    bool canGoForward() const { return index + 1 < entries.size(); }
};

// The client's history of addresses, kept in memory: route() pushes or replaces, back() and
// forward() move through the entries. The path "/" is never kept: it is replaced by
// /overview at once, as the root does on every screen.
class NavigationHistory {
public:
    explicit NavigationHistory(const QString& startAddress = QStringLiteral("/"));

    Store<NavigationState>& store() { return store_; }
    const NavigationState& state() const { return store_.state(); }
    const Location& location() const { return store_.state().location(); }

    void route(const QString& address, bool replace = false);
    bool back();
    bool forward();

private:
    static Location landing(const QString& address);
    Store<NavigationState> store_;
};

} // namespace zefo
