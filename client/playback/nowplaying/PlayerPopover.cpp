#include "PlayerPopover.h"

namespace zefo {

namespace {
bool isKind(const QString& kind) {
    return kind == QLatin1String("queue") || kind == QLatin1String("more");
}
} // namespace

void PlayerPopover::set(const QString& open, const QString& content, const QString& pending) {
    if (open == open_ && content == content_ && pending == pending_)
        return;
    open_ = open;
    content_ = content;
    pending_ = pending;
    emit changed();
}

void PlayerPopover::press(const QString& kind) {
    if (!isKind(kind))
        return;
    if (open_ == kind) {
        closing_ = true;
        set({}, content_, {});
    } else if (!open_.isEmpty() || closing_) {
        // The other kind waits until the one on screen has closed.
        closing_ = true;
        set({}, content_, kind);
    } else {
        set(kind, kind, {});
    }
}

void PlayerPopover::toggle(const QString& kind) {
    if (!open_.isEmpty()) {
        closing_ = true;
        set({}, content_, {});
    } else {
        press(kind);
    }
}

void PlayerPopover::showInPlace(const QString& kind) {
    if (isKind(kind) && !open_.isEmpty())
        set(kind, kind, {});
}

void PlayerPopover::closed() {
    closing_ = false;
    if (open_.isEmpty() && !pending_.isEmpty())
        set(pending_, pending_, {});
}

void PlayerPopover::pressOutside() {
    if (open_.isEmpty() && pending_.isEmpty())
        return;
    if (!open_.isEmpty())
        closing_ = true;
    set({}, content_, {});
}

void PlayerPopover::trackChanged() {
    if (open_ == QLatin1String("more")) {
        closing_ = true;
        set({}, content_, {});
    } else if (pending_ == QLatin1String("more")) {
        set(open_, content_, {});
    }
}

} // namespace zefo
