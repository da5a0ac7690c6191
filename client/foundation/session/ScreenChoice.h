#pragma once

#include "SessionState.h"

namespace zefo {

enum class Screen { AppLogin, SignIn, Gate, Main };

struct ScreenChoice {
    Screen screen = Screen::SignIn;
    // For Screen::Gate: "loading", "offline", the account's status, or empty while the
    // stored token is being read (the gate then draws nothing).
    QString gateKind;

    bool operator==(const ScreenChoice&) const = default;
};

// Which screen the client shows for a path (query ignored) and the session, in this order:
// the hand-off page at /app-login; the empty gate while the stored token is being read; without
// a token the sign-in screen; with a token but no account yet the gate "offline" (when the
// last check failed) or "loading"; an account that is not "active" the gate of its status;
// otherwise the main layout.
ScreenChoice chooseScreen(const QString& path, const SessionState& session);

QString toText(Screen screen);

} // namespace zefo
