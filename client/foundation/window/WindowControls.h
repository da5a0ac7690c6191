#pragma once

#include "qmlsupport/QmlSingleton.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class HostCommands;

// The client's window buttons and drag region, driven through host commands. Failures of
// window commands are ignored: the buttons simply keep their picture.
class WindowControls : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool maximized READ maximized NOTIFY maximizedChanged)
public:
    explicit WindowControls(HostCommands* host, QObject* parent = nullptr);

    static WindowControls* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<WindowControls>::get();
    }

    bool maximized() const { return maximized_; }

    Q_INVOKABLE void minimize();
    Q_INVOKABLE void toggleMaximize();
    Q_INVOKABLE void close();
    Q_INVOKABLE void startDrag();
    // Re-reads the maximised state (after the window manager changed it).
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void maximizedChanged();

private:
    void setMaximized(bool value);
    HostCommands* host_;
    bool maximized_ = false;
};

} // namespace zefo
