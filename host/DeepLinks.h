#pragma once

#include <QStringList>

namespace zefo::host {

class HostBridge;

// Collects `zefo` links from command lines: those of the first launch are held for the
// client's query; those of later launches go out as one deep-link event each launch.
class DeepLinks {
public:
    DeepLinks(HostBridge& bridge, const QStringList& firstLaunchArguments);

    static QStringList linksIn(const QStringList& arguments);
    const QStringList& initial() const { return initial_; }

    // A later launch's arguments; sends an event only when they hold at least one link.
    void deliver(const QStringList& arguments);

private:
    HostBridge& bridge_;
    QStringList initial_;
};

} // namespace zefo::host
