/*
 * Registers the window commands on the bridge as lambdas that hold the main window or the host
 * state by reference, so both must outlive the registered commands. The commands that act on the
 * window fetch its pointer anew at each call and share one failure reply for a null one. The
 * close-to-tray command touches no window and only stores a flag in the shared state.
 */
#include "WindowCommands.h"

#include "Arguments.h"
#include "host/HostBridge.h"
#include "host/HostState.h"
#include "host/MainWindow.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWindowCommands, "zefo.host.commands")

namespace zefo::host {

namespace {

HostReply noWindow() {
    return HostReply::failure(QStringLiteral("window not found: main"));
}

} // namespace

void registerWindowCommands(HostBridge& bridge, MainWindow& main, HostState& state) {
    bridge.registerCommand(QStringLiteral("close_window"), [&main](const QJsonObject&) {
        if (!main.window())
            return noWindow();
        main.window()->close(); // the same close request as the system's gesture
        return HostReply::success();
    });
    bridge.registerCommand(QStringLiteral("is_window_maximized"), [&main](const QJsonObject&) {
        if (!main.window())
            return noWindow();
        // windowStates() is a set of flags, so testFlag still finds the maximized bit when
        // another, such as minimized, is set beside it.
        return HostReply::success(main.window()->windowStates().testFlag(Qt::WindowMaximized));
    });
    bridge.registerCommand(QStringLiteral("minimize_window"), [&main](const QJsonObject&) {
        if (!main.window())
            return noWindow();
        main.window()->showMinimized();
        return HostReply::success();
    });
    bridge.registerCommand(QStringLiteral("toggle_maximize_window"), [&main](const QJsonObject&) {
        QWindow* window = main.window();
        if (!window)
            return noWindow();
        if (window->windowStates().testFlag(Qt::WindowMaximized))
            window->showNormal();
        else
            window->showMaximized();
        return HostReply::success();
    });
    bridge.registerCommand(QStringLiteral("set_close_to_tray"), [&state](const QJsonObject& args) {
        const bool enabled =
            requireBool(args, QStringLiteral("enabled"), QStringLiteral("set_close_to_tray"));
        // Only the flag changes here; a window that is open now is neither hidden nor closed.
        state.closeToTray.store(enabled);
        qCDebug(lcWindowCommands, "close to tray: %s", enabled ? "on" : "off");
        return HostReply::success();
    });
    bridge.registerCommand(QStringLiteral("start_dragging"), [&main](const QJsonObject&) {
        if (!main.window())
            return noWindow();
        // False without a window manager (bare X server); nothing else to do then.
        main.window()->startSystemMove();
        return HostReply::success();
    });
}

} // namespace zefo::host
