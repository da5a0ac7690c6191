#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// The one popover of a player bar: which kind is open ("", "queue" or "more"), which kind
// it draws (kept while it closes, "queue" at first) and the kind that waits for the closing
// motion to end before it opens. The view reports the end of a closing motion through
// closed().
class PlayerPopover : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString open READ open NOTIFY changed)
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(QString pending READ pending NOTIFY changed)
public:
    using QObject::QObject;

    QString open() const { return open_; }
    QString content() const { return content_; }
    QString pending() const { return pending_; }

    // The button of `kind` was pressed: the open kind closes; another kind closes what is
    // open and opens once it has closed; with nothing open (or closing) it opens at once.
    Q_INVOKABLE void press(const QString& kind);
    // The trigger of a shared popover: closes whatever it shows, else opens `kind`.
    Q_INVOKABLE void toggle(const QString& kind);
    // The open popover shows `kind` in place, without closing (the pill dock's "Queue").
    Q_INVOKABLE void showInPlace(const QString& kind);
    // The closing motion has ended: a waiting kind opens now.
    Q_INVOKABLE void closed();
    // A pointer press outside the bar: close, and forget what was waiting.
    Q_INVOKABLE void pressOutside();
    // The current track changed: the more menu closes, the queue stays.
    Q_INVOKABLE void trackChanged();

Q_SIGNALS:
    void changed();

private:
    void set(const QString& open, const QString& content, const QString& pending);

    QString open_;
    QString content_ = QStringLiteral("queue");
    QString pending_;
    bool closing_ = false; // a closing motion runs and closed() has not come yet
};

} // namespace zefo
