#pragma once

#include "SessionState.h"

namespace zefo {

enum class Screen { AppLogin, SignIn, Gate, Main };

// What the gate in front of the main layout shows: nothing while the stored token is being
// read, the account check under way or failed, or the account's status when it is not
// "active" (a status the program does not know is OtherStatus).
namespace GateKind {
Q_NAMESPACE
QML_ELEMENT
enum Value { Blank, Loading, Offline, Pending, Banned, OtherStatus };
Q_ENUM_NS(Value)
} // namespace GateKind

struct ScreenChoice {
    Screen screen = Screen::SignIn;
    GateKind::Value gateKind = GateKind::Blank; // for Screen::Gate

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
