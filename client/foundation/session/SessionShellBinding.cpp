/*
 * Connects the session to the shell in two ways: a rule that the shell calls to pick a screen, and
 * a push of the account summary on each session change. The rule reads the session when it runs
 * and stores nothing, so the shell must be told to evaluate it again after a change. follow does
 * both steps.
 */
#include "SessionShellBinding.h"

#include "ScreenChoice.h"
#include "SessionStore.h"
#include "shell/Routes.h"
#include "shell/ShellServices.h"

#include <QUrl>

namespace zefo {

namespace {

ShellScreen::Value shellScreen(Screen screen) {
    switch (screen) {
    case Screen::AppLogin:
        return ShellScreen::HandOff;
    case Screen::SignIn:
        return ShellScreen::SignIn;
    case Screen::Gate:
        return ShellScreen::Gate;
    case Screen::Main:
        return ShellScreen::Main;
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn about a screen left out.
    return ShellScreen::Main;
}

QUrl view(const char* file) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Zefo/Foundation/") + QLatin1String(file));
}

} // namespace

SessionShellBinding::SessionShellBinding(SessionStore& session, ShellServices& shell,
                                         QObject* parent)
    : QObject(parent)
    , session_(session)
    , shell_(shell) {
    ShellScreens& screens = shell_.screens();
    screens.registerScreen(ShellScreen::HandOff, view("AppLoginPage.qml"));
    screens.registerScreen(ShellScreen::SignIn, view("LoginScreen.qml"));
    screens.registerScreen(ShellScreen::Gate, view("AccessGate.qml"));
    // The same view serves twice: as a whole-window screen above and as the page of the login
    // route here.
    screens.registerPage(RouteScreen::Login, view("LoginScreen.qml"));
    screens.setRule([this](const QString& path) {
        return shellScreen(chooseScreen(path, session_.state()).screen);
    });
    watch_ = session_.subscribe([this](const SessionState&, const SessionState&) { follow(); });
    // Feeds the shell the present state without waiting for a first change.
    follow();
}

SessionShellBinding::~SessionShellBinding() = default;

void SessionShellBinding::follow() {
    const SessionState& s = session_.state();
    const auto member = [&s](const char* name) {
        return s.user ? s.user->value(QLatin1String(name)).toString() : QString();
    };
    // The summary is set before the screens are evaluated again, so a screen that appears finds
    // the new account in place. Without an account its texts are empty.
    shell_.account().setSummary(
        {s.token.has_value(), member("role"), member("username"), member("avatar_url")});
    shell_.screens().reevaluate();
}

} // namespace zefo
