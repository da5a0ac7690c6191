/*
 * Keeps a list of locations and an index to the current one, changing both inside a single store
 * update. New addresses pass through landing, which swaps the root for the overview page.
 */
#include "NavigationHistory.h"

namespace zefo {

Location NavigationHistory::landing(const QString& address) {
    Location location = parseAddress(address);
    // Compared after parsing, so "" and "//" count as the root too; a query on the root is
    // dropped.
    if (location.path == QLatin1String("/"))
        location = parseAddress(QStringLiteral("/overview"));
    return location;
}

NavigationHistory::NavigationHistory(const QString& startAddress)
    : store_(NavigationState{{landing(startAddress)}, 0}) {}

void NavigationHistory::route(const QString& address, bool replace) {
    const Location next = landing(address);
    store_.update([&](NavigationState& s) {
        // Replacing keeps the later entries, so forward still works.
        if (replace) {
            s.entries[s.index] = next;
            return;
        }
        // With entries A, B, C and index 1, routing to D leaves A, B, D and index 2.
        s.entries.erase(s.entries.begin() + s.index + 1, s.entries.end());
        s.entries.append(next);
        s.index = int(s.entries.size()) - 1;
    });
}

bool NavigationHistory::back() {
    if (!state().canGoBack())
        return false;
    store_.update([](NavigationState& s) { --s.index; });
    return true;
}

bool NavigationHistory::forward() {
    if (!state().canGoForward())
        return false;
    store_.update([](NavigationState& s) { ++s.index; });
    return true;
}

} // namespace zefo
