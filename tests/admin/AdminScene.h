#pragma once

// The console's page drawn as the main layout draws it, over the running service and the
// shell's own history, for the view test and the screenshot gallery.
#include "GalleryLoop.h"
#include "ServiceFixture.h"
#include "ShellTestSupport.h"
#include "api/ApiClient.h"
#include "app/QmlSingletons.h"
#include "console/AdminConsoleObject.h"
#include "shell/Routes.h"
#include "ui/CoverImageProvider.h"

#include <QAccessible>
#include <QNetworkAccessManager>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

namespace zefo {

class AdminScene {
public:
    bool ready() const { return started; }

    // Builds the console on the shell's history and loads the scene; null without a window.
    QQuickWindow* load() {
        shellSetup.qmlEngineAvailable(&engine);
        ShellServices& shell = *shellSetup.shell();
        admin = std::make_unique<AdminConsole>(api, session, shell.history(), *shellSetup.locale());
        registerAdminSingletons(*admin);
        shell.screens().registerPage(RouteScreen::Admin,
                                     QUrl(QStringLiteral("qrc:/qt/qml/Zefo/Admin/AdminPage.qml")));
        engine.addImageProvider(CoverImageProvider::kId, new CoverImageProvider(&network));
        engine.load(QUrl::fromLocalFile(QStringLiteral(PAGES_SCENE)));
        window = gallery::rootWindow(engine);
        return window;
    }

    // Signs in as a demo account (empty: signs out), as the session and the top bar know it.
    bool signInAs(const QString& demoName) {
        if (demoName.isEmpty()) {
            session.setState({});
            shellSetup.setAccount(false, {}, {});
            return true;
        }
        const QString token = service.signInAs(demoName);
        if (token.isEmpty())
            return false;
        const QJsonObject user = service.get(QStringLiteral("/auth/me"), token).object();
        session.update([&](SessionState& state) {
            state.token = token;
            state.user = user;
        });
        shellSetup.setAccount(true, user.value("role").toString(), demoName);
        return true;
    }
    QString token() const { return session.state().token.value_or(QString()); }

    // Routes to `address` and lets the page swap and its section load.
    void open(const QString& address) {
        shellSetup.shell()->history().route(address);
        gallery::settle(400);
        gallery::waitFor([&] { return !admin->console().overview()->loading(); }, 3000);
        gallery::settle(300);
    }
    AdminConsoleObject& console() { return admin->console(); }
    NavigationHistory& history() { return shellSetup.shell()->history(); }
    QQuickItem* find(const QString& name) {
        return gallery::findNamed(window ? window->contentItem() : nullptr, name);
    }

    ServiceFixture service;
    bool started = service.start({"--job-tick-ms", "600000"});
    QNetworkAccessManager network;
    ApiClient api{ApiAddresses(service.origin()), &network};
    Store<SessionState> session;
    ShellTestSetup shellSetup;
    std::unique_ptr<AdminConsole> admin; // outlives the engine's bindings
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
};

// The accessible name of an item as assistive technology reads it.
inline QString accessibleName(QObject* item) {
    QAccessibleInterface* face = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace zefo
