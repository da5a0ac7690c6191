/*
 * Converts repeat modes and listen reasons to words, reads repeat modes back, and resolves a place
 * in the play order to its track.
 */
#include "PlayerState.h"

namespace zefo {

QString repeatModeText(RepeatMode::Value mode) {
    switch (mode) {
    case RepeatMode::All:
        return QStringLiteral("all");
    case RepeatMode::One:
        return QStringLiteral("one");
    case RepeatMode::Off:
        break;
    }
    // Off ends here too, so a value outside the enum also reads as "off".
    return QStringLiteral("off");
}

std::optional<RepeatMode::Value> repeatModeFromText(const QString& text) {
    if (text == QStringLiteral("off"))
        return RepeatMode::Off;
    if (text == QStringLiteral("all"))
        return RepeatMode::All;
    if (text == QStringLiteral("one"))
        return RepeatMode::One;
    return std::nullopt;
}

// With the order 2, 0, 1, position 0 gives queue[2]. Both the position and the index found there
// are checked. The pointer leads into `queue`, so copy the track before changing the queue.
const Track* PlayerState::entryAt(qsizetype position) const {
    if (position < 0 || position >= order.size())
        return nullptr;
    const int index = order.at(position);
    if (index < 0 || index >= queue.size())
        return nullptr;
    return &queue.at(index);
}

QString listenReasonText(ListenReason reason) {
    switch (reason) {
    case ListenReason::Skipped:
        return QStringLiteral("skipped");
    case ListenReason::Back:
        return QStringLiteral("back");
    case ListenReason::Ended:
        return QStringLiteral("ended");
    case ListenReason::Replaced:
        break;
    }
    return QStringLiteral("replaced");
}

} // namespace zefo
