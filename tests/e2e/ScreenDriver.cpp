/*
 * Provides an X display and acts on it as a user would. start() takes the display in $DISPLAY or
 * launches Xvfb, then opens the connection that mouse and keyboard events go through, so it has to
 * succeed before any input is sent. Screenshots come from the external `import` program, which
 * connects to the display by itself.
 */
#include "ScreenDriver.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

ScreenDriver::~ScreenDriver() {
    // The connection is closed while the server still runs; Xlib's default reaction to a lost
    // server is to exit the process.
    if (x_)
        XCloseDisplay(x_);
    if (xvfb_.state() != QProcess::NotRunning) {
        xvfb_.terminate();
        xvfb_.waitForFinished(3000);
    }
}

bool ScreenDriver::start() {
    display_ = qEnvironmentVariable("DISPLAY");
    if (display_.isEmpty()) {
        // With -displayfd 1 the server picks a free display number and writes it to its standard
        // output.
        xvfb_.start(QStringLiteral("Xvfb"),
                    {"-displayfd", "1", "-screen", "0", "1400x900x24", "-nolisten", "tcp"});
        if (!xvfb_.waitForStarted(5000))
            return false;
        // Waiting for a full line avoids reading half a number; "99" and a newline become ":99".
        while (!xvfb_.canReadLine()) {
            if (!xvfb_.waitForReadyRead(10000))
                return false;
        }
        display_ = QStringLiteral(":") + QString::fromLatin1(xvfb_.readLine().trimmed());
        // Programs started from here on inherit the display.
        qputenv("DISPLAY", display_.toLatin1());
    }
    x_ = XOpenDisplay(display_.toLatin1().constData());
    int event = 0, error = 0, major = 0, minor = 0;
    return x_ && XTestQueryExtension(x_, &event, &error, &major, &minor);
}

QImage ScreenDriver::capture() const {
    QProcess shot;
    shot.start(QStringLiteral("import"), {"-display", display_, "-window", "root", "png:-"});
    shot.waitForFinished(15000);
    // If `import` fails there is no data, the image is null and save() returns false.
    return QImage::fromData(shot.readAllStandardOutput(), "PNG");
}

bool ScreenDriver::save(const QString& path) const {
    return capture().save(path);
}

void ScreenDriver::click(QPoint at) const {
    XTestFakeMotionEvent(x_, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(x_, Button1, True, CurrentTime);
    XTestFakeButtonEvent(x_, Button1, False, CurrentTime);
    XSync(x_, False);
}

void ScreenDriver::pressKeysym(unsigned long keysym) const {
    const KeyCode code = XKeysymToKeycode(x_, keysym);
    // A symbol that no key of the current layout carries is skipped silently.
    if (code == 0)
        return;
    // A symbol on the shifted level of its key ("@", capitals) needs Shift held.
    const bool shifted = XkbKeycodeToKeysym(x_, code, 0, 0) != keysym &&
                         XkbKeycodeToKeysym(x_, code, 0, 1) == keysym;
    // On a US layout "@" is level 1 of the key whose level 0 is "2", so Shift goes down first and
    // up last.
    const KeyCode shift = XKeysymToKeycode(x_, XK_Shift_L);
    if (shifted)
        XTestFakeKeyEvent(x_, shift, True, CurrentTime);
    XTestFakeKeyEvent(x_, code, True, CurrentTime);
    XTestFakeKeyEvent(x_, code, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(x_, shift, False, CurrentTime);
    XSync(x_, False);
}

void ScreenDriver::type(const QString& text) const {
    // Printable ASCII keysyms are the characters' own codes.
    for (const QChar c : text)
        pressKeysym(c.unicode());
}

void ScreenDriver::key(const QString& name) const {
    pressKeysym(XStringToKeysym(name.toLatin1().constData()));
}
