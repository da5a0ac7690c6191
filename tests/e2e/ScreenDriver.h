#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QString>

typedef struct _XDisplay Display;

// A private X server and the user's eyes and hands on it: screenshots of the whole screen,
// and the mouse and keyboard through the XTest extension (events as real as a device's).
class ScreenDriver {
public:
    ScreenDriver() = default;
    ~ScreenDriver();
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    // Uses $DISPLAY when set, else starts Xvfb on a free display. False when no X server
    // with the XTest extension can be reached.
    bool start();
    QString display() const { return display_; }

    QImage capture() const;
    bool save(const QString& path) const;

    // A left click at `at` (screen coordinates).
    void click(QPoint at) const;
    // Types printable ASCII text into whatever has the keyboard focus.
    void type(const QString& text) const;
    // Presses and releases one key by its X name ("Return", "Tab").
    void key(const QString& name) const;

private:
    void pressKeysym(unsigned long keysym) const;

    QProcess xvfb_;
    QString display_;
    Display* x_ = nullptr;
};
