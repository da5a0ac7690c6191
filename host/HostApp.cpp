#include "HostApp.h"

#include "DeepLinks.h"
#include "HostBridge.h"
#include "HostConfig.h"
#include "HostState.h"
#include "LinkOpener.h"
#include "MainWindow.h"
#include "QmlPreload.h"
#include "SingleInstance.h"
#include "Tray.h"
#include "WindowKeyFilter.h"
#include "app/ClientApp.h"
#include "commands/DiscordCommands.h"
#include "commands/UpdateCommands.h"
#include "commands/WindowCommands.h"
#include "config/BuildSettings.h"
#include "platform/SchemeRegistration.h"
#include "platform/SelfInstall.h"
#include "render/SceneGraphChoice.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QLoggingCategory>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>
#include <clocale>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_HostPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

Q_LOGGING_CATEGORY(lcHost, "zefo.host", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStartup, "zefo.startup", QtWarningMsg)
Q_LOGGING_CATEGORY(lcRender, "zefo.render", QtInfoMsg)

namespace zefo::host {

namespace {

QIcon applicationIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/qt/qml/Zefo/Host/icons/zefo-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/qt/qml/Zefo/Host/icons/zefo-128.png"), QSize(128, 128));
    icon.addFile(QStringLiteral(":/qt/qml/Zefo/Host/icons/zefo-128@2x.png"), QSize(256, 256));
    return icon;
}

// Reports the first frame, then runs `deferred`: start-up work the first screen does not need.
void afterFirstFrame(QQuickWindow* window, const QElapsedTimer& sinceStart,
                     std::function<void()> deferred) {
    // Frames are swapped on the render thread, so several may be queued before the first
    // report runs; only the first one counts.
    auto reported = std::make_shared<bool>(false);
    QObject::connect(window, &QQuickWindow::frameSwapped, window,
                     [reported, sinceStart, deferred = std::move(deferred)] {
                         if (std::exchange(*reported, true))
                             return;
                         qCInfo(lcStartup, "first frame after %lld ms", sinceStart.elapsed());
                         deferred();
                     });
}

// The tray icon with its menu, or none (and a window that minimises instead of hiding) when
// the desktop has no tray.
std::unique_ptr<Tray> startTray(const QIcon& icon, MainWindow& mainWindow) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        qCWarning(lcHost) << "no system tray available: closing the window will minimise it";
        mainWindow.setTrayAvailable(false);
        return nullptr;
    }
    auto tray = std::make_unique<Tray>(icon);
    QObject::connect(tray.get(), &Tray::showRequested, &mainWindow, &MainWindow::showMainWindow);
    QObject::connect(tray.get(), &Tray::quitRequested, tray.get(),
                     [] { QCoreApplication::exit(0); });
    return tray;
}

// `launcher` is what starts the current version (after an update, the new one).
void registerProcessServices(HostBridge& bridge, SingleInstance& instance,
                             const QString& launcher) {
    bridge.registerCommand(QStringLiteral("app_version"), [](const QJsonObject&) {
        return HostReply::success(HostConfig::version);
    });
    bridge.registerCommand(QStringLiteral("restart"), [&instance, launcher](const QJsonObject&) {
        // The new process becomes the primary; if it does not start, this one stays it.
        const QStringList arguments = QCoreApplication::arguments().mid(1);
        if (!instance.handOverTo(
                [&arguments, &launcher] { return QProcess::startDetached(launcher, arguments); }))
            return HostReply::failure(QStringLiteral("failed to restart"));
        QCoreApplication::exit(0);
        return HostReply::success();
    });
}

// Qt Quick draws with OpenGL by default here, so a CPU rasterizer behind it is worth
// avoiding; where Direct3D or Metal is the default, Qt's own choice stands.
std::unique_ptr<SceneGraphChoice> startSceneGraphChoice() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return nullptr;
#else
    const auto environment = QProcessEnvironment::systemEnvironment();
    const QString displayKey = QGuiApplication::platformName() + u' ' +
                               environment.value(QStringLiteral("WAYLAND_DISPLAY")) + u' ' +
                               environment.value(QStringLiteral("DISPLAY"));
    return std::make_unique<SceneGraphChoice>(SceneGraphChoice::Setup{
        .program = QCoreApplication::applicationFilePath(),
        .cacheFile = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                     QStringLiteral("/renderer"),
        .displayKey = displayKey.simplified(),
        .environment = environment});
#endif
}

const char* graphicsApiName(QSGRendererInterface::GraphicsApi api) {
    switch (api) {
    case QSGRendererInterface::Software:
        return "software";
    case QSGRendererInterface::OpenGL:
        return "OpenGL";
    default:
        return "other";
    }
}

} // namespace

int runHost(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();

    QApplication app(argc, argv);
    QApplication::setApplicationName(HostConfig::productName);
    QApplication::setApplicationVersion(HostConfig::version);
    QApplication::setDesktopFileName(HostConfig::scheme);
    QApplication::setQuitOnLastWindowClosed(true);
    // Number parsing in the audio engine expects the C locale.
    std::setlocale(LC_NUMERIC, "C");

    const QStringList arguments = QCoreApplication::arguments().mid(1);
    SingleInstance instance(SingleInstance::defaultSocketName(HostConfig::identifier));
    switch (instance.start(arguments, QDir::currentPath())) {
    case SingleInstance::Role::Secondary:
        return 0;
    case SingleInstance::Role::Failed:
        qCWarning(lcHost) << "single-instance guard unavailable; running anyway";
        break;
    case SingleInstance::Role::Primary:
        break;
    }
    // Asked in a child process while the rest starts up; needed only when the window is made.
    const auto sceneGraph = startSceneGraphChoice();

    HostState state;
    HostBridge bridge;
    MainWindow mainWindow(state.closeToTray);
    DeepLinks deepLinks(bridge, arguments);
    qCDebug(lcHost, "started with %lld deep link(s)", qlonglong(deepLinks.initial().size()));
    registerLinkOpener(bridge, BuildSettings::current().telegramAppLink());
    UpdateService updates({.feed = QUrl(BuildSettings::current().updateFeed),
                           .publicKey = BuildSettings::current().updatePublicKey,
                           .currentVersion = HostConfig::version,
                           .platform = currentPlatformKey()},
                          SelfInstall::forProgram(QCoreApplication::applicationFilePath()));
    const QString launcher = updates.selfInstall().launcherPath();
    registerProcessServices(bridge, instance, launcher);
    registerUpdateCommands(bridge, updates);
    registerWindowCommands(bridge, mainWindow, state);
    registerDiscordCommands(bridge, state.discordPresence);

    // The window's QML compiles on the engine's loader thread while the client is built here.
    const QUrl mainWindowFile(QStringLiteral("qrc:/qt/qml/Zefo/Host/MainWindow.qml"));
    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    auto preload = std::make_unique<QmlPreload>(*engine, QList<QUrl>{mainWindowFile});

    ClientApp client(bridge);
    // The window and its QML go before everything they show.
    const auto stopEngine = qScopeGuard([&engine, &preload] {
        preload.reset();
        engine.reset();
    });
    client.attachEngine(*engine);
    if (sceneGraph) {
        const bool software = sceneGraph->applyBeforeFirstWindow() == SceneGraph::Software;
        qCDebug(lcRender).noquote() << (software ? "software scene graph" : "Qt's scene graph")
                                    << "(" + sceneGraph->reason() + ")";
    }
    engine->load(mainWindowFile);
    auto* window = engine->rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(engine->rootObjects().constFirst());
    if (!window) {
        qCCritical(lcHost) << "the main window could not be created";
        return 1;
    }
    std::unique_ptr<Tray> tray;
    afterFirstFrame(
        window, sinceStart, [&preload, &tray, &mainWindow, &sceneGraph, window, launcher] {
            preload.reset();
            qCDebug(lcRender, "drawing with %s",
                    graphicsApiName(window->rendererInterface()->graphicsApi()));
            if (sceneGraph)
                sceneGraph->refreshAfterFirstFrame();
            // Decoding the icons takes longer than drawing the first frame, and the frameless
            // window shows none in it: the taskbar and the tray get them now.
            const QIcon icon = applicationIcon();
            QApplication::setWindowIcon(icon);
            tray = startTray(icon, mainWindow);
            registerSchemeHandler(HostConfig::scheme, launcher, [](const QString& error) {
                if (!error.isEmpty())
                    qCWarning(lcHost).noquote() << "failed to register deep links: " + error;
            });
        });
    mainWindow.attach(window);
    client.attachWindow(*window);
    new WindowKeyFilter( // owned by the window
        [&client](int key, Qt::KeyboardModifiers modifiers, bool editableHasFocus) {
            return client.handleKey(key, modifiers, editableHasFocus);
        },
        window);

    QObject::connect(&instance, &SingleInstance::secondLaunch, &mainWindow,
                     [&deepLinks, &mainWindow](const QStringList& args, const QString&) {
                         qCDebug(lcHost, "second launch: %lld deep link(s)",
                                 qlonglong(DeepLinks::linksIn(args).size()));
                         deepLinks.deliver(args);
                         mainWindow.showMainWindow();
                     });
    instance.acceptSecondLaunches();

    const int code = QApplication::exec();
    client.shutdown();
    return code;
}

} // namespace zefo::host
