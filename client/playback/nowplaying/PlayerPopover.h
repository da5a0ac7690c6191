#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// What a player bar's popover holds.
namespace PopoverKind {
Q_NAMESPACE
QML_ELEMENT
enum Value { Nothing, Queue, More };
Q_ENUM_NS(Value)
} // namespace PopoverKind

// The one popover of a player bar: which kind is open (Nothing, Queue or More), which kind
// it draws (kept while it closes, Queue at first) and the kind that waits for the closing
// motion to end before it opens. The view reports the end of a closing motion through
// closed().
class PlayerPopover : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zefo::PopoverKind::Value open READ open NOTIFY changed)
    Q_PROPERTY(zefo::PopoverKind::Value content READ content NOTIFY changed)
    Q_PROPERTY(zefo::PopoverKind::Value pending READ pending NOTIFY changed)
public:
    using QObject::QObject;

    PopoverKind::Value open() const { return open_; }
    PopoverKind::Value content() const { return content_; }
    PopoverKind::Value pending() const { return pending_; }

    // The button of `kind` was pressed: the open kind closes; another kind closes what is
    // open and opens once it has closed; with nothing open (or closing) it opens at once.
    Q_INVOKABLE void press(zefo::PopoverKind::Value kind);
    // The trigger of a shared popover: closes whatever it shows, else opens `kind`.
    Q_INVOKABLE void toggle(zefo::PopoverKind::Value kind);
    // The open popover shows `kind` in place, without closing (the pill dock's "Queue").
    Q_INVOKABLE void showInPlace(zefo::PopoverKind::Value kind);
    // The closing motion has ended: a waiting kind opens now.
    Q_INVOKABLE void closed();
    // A pointer press outside the bar: close, and forget what was waiting.
    Q_INVOKABLE void pressOutside();
    // The current track changed: the more menu closes, the queue stays.
    Q_INVOKABLE void trackChanged();

Q_SIGNALS:
    void changed();

private:
    void set(PopoverKind::Value open, PopoverKind::Value content, PopoverKind::Value pending);

    PopoverKind::Value open_ = PopoverKind::Nothing;
    PopoverKind::Value content_ = PopoverKind::Queue;
    PopoverKind::Value pending_ = PopoverKind::Nothing;
    bool closing_ = false; // a closing motion runs and closed() has not come yet
};

} // namespace zefo
