#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QtGlobal>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace zefo {

// After the listener touches the lyrics scroller, following the active line waits this long.
inline constexpr qint64 kLyricsFollowHoldMs = 4000;

// Whether the scroller may follow the active line at `nowMs`: never touched, or touched at
// least `holdMs` before.
bool followsActiveLine(std::optional<qint64> touchedAtMs, qint64 nowMs,
                       qint64 holdMs = kLyricsFollowHoldMs);

// The scroll offset that puts a line's centre at the centre of the visible area, kept
// within what the content can scroll.
double centredScrollTop(double lineTop, double lineHeight, double viewHeight, double contentHeight);

// The lyrics scroller's memory of the listener's hand: a pointer press or wheel turn on it
// pauses following the active line for a while; a click on a line resumes it at once.
class LyricsScrollHold : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int holdMs READ holdMs WRITE setHoldMs NOTIFY holdMsChanged)
public:
    explicit LyricsScrollHold(QObject* parent = nullptr);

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
