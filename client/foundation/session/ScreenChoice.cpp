/*
 * Derives the screen from a path and a session snapshot alone, with no state of its own, so equal
 * inputs give equal answers and callers may compare two results to detect a change.
 */
#include "ScreenChoice.h"

namespace zefo {

namespace {

// A missing or non-text status arrives as "" and ends as OtherStatus, so it never opens the main
// layout.
GateKind::Value gateOfStatus(const QString& status) {
    if (status == QStringLiteral("pending"))
        return GateKind::Pending;
    if (status == QStringLiteral("banned"))
        return GateKind::Banned;
    return GateKind::OtherStatus;
}

} // namespace

ScreenChoice chooseScreen(const QString& path, const SessionState& session) {
    // "/app-login?challenge=x#y" becomes "/app-login"; the match is then exact, so "/app-login/"
    // is an ordinary path.
    const QString bare = path.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    if (bare == QStringLiteral("/app-login"))
        return {Screen::AppLogin};
    if (session.readingStoredToken)
        return {Screen::Gate};
    if (!session.token)
        return {Screen::SignIn};
    if (!session.user)
        return {Screen::Gate, session.sessionError ? GateKind::Offline : GateKind::Loading};
    const QString status = session.user->value(QStringLiteral("status")).toString();
    if (status != QStringLiteral("active"))
        return {Screen::Gate, gateOfStatus(status)};
    return {Screen::Main};
}

QString toText(Screen screen) {
    switch (screen) {
    case Screen::AppLogin:
        return QStringLiteral("app-login");
    case Screen::SignIn:
        return QStringLiteral("sign-in");
    case Screen::Gate:
        return QStringLiteral("gate");
    case Screen::Main:
        return QStringLiteral("main");
    }
    return {};
}

} // namespace zefo
