#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>

// A private X server and the user's eyes and hands on it: screenshots of the whole screen
// and mouse clicks (xdotool).
class ScreenDriver {
public:
    ~ScreenDriver();
    // Uses $DISPLAY when set, else starts Xvfb on a free display.
    bool start();
    QString display() const { return display_; }

    QImage capture() const;
    bool save(const QString& path) const;
    void click(QPoint at) const;
    void key(const QString& name) const;

    // The widest horizontal band of pixels close to `colour` (at least `minWidth` wide): a
    // filled button. Empty when there is none.
    static QRect findBand(const QImage& image, QColor colour, int minWidth, int tolerance = 14);

private:
    QProcess xvfb_;
    QString display_;
};
