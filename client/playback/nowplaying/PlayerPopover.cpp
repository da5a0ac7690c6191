/*
 * Runs the popover as a small state machine in which one kind must finish closing before another
 * opens. With Queue open, pressing More gives open Nothing, content Queue, pending More; closed()
 * then makes More both open and content. The view has to call closed() after every closing motion,
 * because until then closing_ makes each press wait.
 */
#include "PlayerPopover.h"

namespace zefo {

namespace {
// Turns away Nothing and any out-of-range number that QML may pass.
bool isKind(PopoverKind::Value kind) {
    return kind == PopoverKind::Queue || kind == PopoverKind::More;
}
} // namespace

void PlayerPopover::set(PopoverKind::Value open, PopoverKind::Value content,
                        PopoverKind::Value pending) {
    // All three values change together under one signal, and an unchanged state emits none.
    if (open == open_ && content == content_ && pending == pending_)
        return;
    open_ = open;
    content_ = content;
    pending_ = pending;
    emit changed();
}

void PlayerPopover::press(PopoverKind::Value kind) {
    if (!isKind(kind))
        return;
    if (open_ == kind) {
        // Set before set() emits, so that a handler calling closed() at once can still clear it.
        closing_ = true;
        set(PopoverKind::Nothing, content_, PopoverKind::Nothing);
    } else if (open_ != PopoverKind::Nothing || closing_) {
        // The other kind waits until the one on screen has closed.
        closing_ = true;
        set(PopoverKind::Nothing, content_, kind);
    } else {
        set(kind, kind, PopoverKind::Nothing);
    }
}

void PlayerPopover::toggle(PopoverKind::Value kind) {
    if (open_ != PopoverKind::Nothing) {
        closing_ = true;
        set(PopoverKind::Nothing, content_, PopoverKind::Nothing);
    } else {
        // During a closing motion this makes the kind wait, as any press does.
        press(kind);
    }
}

void PlayerPopover::showInPlace(PopoverKind::Value kind) {
    if (isKind(kind) && open_ != PopoverKind::Nothing)
        set(kind, kind, PopoverKind::Nothing);
}

void PlayerPopover::closed() {
    closing_ = false;
    // With nothing pending the popover simply stays closed.
    if (open_ == PopoverKind::Nothing && pending_ != PopoverKind::Nothing)
        set(pending_, pending_, PopoverKind::Nothing);
}

void PlayerPopover::pressOutside() {
    if (open_ == PopoverKind::Nothing && pending_ == PopoverKind::Nothing)
        return;
    // A pending kind with nothing open means the motion is already running, so only the wait is
    // dropped.
    if (open_ != PopoverKind::Nothing)
        closing_ = true;
    set(PopoverKind::Nothing, content_, PopoverKind::Nothing);
}

void PlayerPopover::trackChanged() {
    if (open_ == PopoverKind::More) {
        closing_ = true;
        set(PopoverKind::Nothing, content_, PopoverKind::Nothing);
    } else if (pending_ == PopoverKind::More) {
        set(open_, content_, PopoverKind::Nothing);
    }
}

} // namespace zefo
