#pragma once

#include "store/Store.h"

#include <QString>

namespace zefo {

class HostCommands;
class Preferences;

struct CloseBehaviourState {
    bool closeCompletely = false; // true: closing the window ends the program
    bool operator==(const CloseBehaviourState&) const = default;
};

// The listener's choice between "closing hides to the tray" and "closing quits". Read once
// from `zefo.window.close_completely` and pushed to the host at once, so the host's own
// default (hide) only covers the moments before the client has loaded.
class CloseBehaviourStore : public Store<CloseBehaviourState> {
public:
    static inline const QString kPreferenceKey = QStringLiteral("zefo.window.close_completely");

    // `host` is null, or `withWindowChrome` false, where there is no desktop window to drive.
    CloseBehaviourStore(Preferences& preferences, HostCommands* host, bool withWindowChrome);

    void setCloseCompletely(bool value);

private:
    void tellHost(bool closeCompletely);

    Preferences& preferences_;
    HostCommands* host_;
    bool withWindowChrome_;
};

} // namespace zefo
