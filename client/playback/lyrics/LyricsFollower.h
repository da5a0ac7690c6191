#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace zefo {

// The lyrics scroller's memory of the listener's hand: a pointer press or wheel turn on it
// pauses following the active line for a while; a click on a line resumes it at once.
class LyricsFollower : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int holdMs READ holdMs WRITE setHoldMs NOTIFY holdMsChanged)
public:
    explicit LyricsFollower(QObject* parent = nullptr);

    int holdMs() const { return holdMs_; }
    void setHoldMs(int ms);

    Q_INVOKABLE void touch();
    Q_INVOKABLE void resume();
    Q_INVOKABLE bool following() const;
    // Where to scroll to centre a line (see centredScrollTop).
    Q_INVOKABLE double centredTop(double lineTop, double lineHeight, double viewHeight,
                                  double contentHeight) const;

Q_SIGNALS:
    void holdMsChanged();

private:
    QElapsedTimer clock_;
    std::optional<qint64> touchedAt_;
    int holdMs_;
};

} // namespace zefo
