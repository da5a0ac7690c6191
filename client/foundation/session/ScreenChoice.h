#pragma once

#include "SessionState.h"

namespace zefo {

enum class Screen { AppLogin, SignIn, Gate, Main };

struct ScreenChoice {
    Screen screen = Screen::SignIn;
    QString gateKind; // "loading", "offline", or the account's status, for Screen::Gate

    bool operator==(const ScreenChoice&) const = default;
};

// Which screen the client shows for a path (query ignored) and the session, in this order:
// the hand-off page at /app-login; without a token the sign-in screen; with a token but no
// account yet the gate "offline" (when the last check failed) or "loading"; an account that
// is not "active" the gate of its status; otherwise the main layout.
ScreenChoice chooseScreen(const QString& path, const SessionState& session);

QString toText(Screen screen);

} // namespace zefo
