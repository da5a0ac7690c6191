#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace zefo {

// How far the sign-in through the Telegram bot has got.
namespace TelegramStatus {
Q_NAMESPACE
QML_ELEMENT
enum Value { Idle, Starting, Waiting, Expired, Error };
Q_ENUM_NS(Value)
} // namespace TelegramStatus

// How far the sign-in in the web browser has got.
namespace BrowserLoginStatus {
Q_NAMESPACE
QML_ELEMENT
enum Value { Idle, Waiting, Completing };
Q_ENUM_NS(Value)
} // namespace BrowserLoginStatus

// The account exactly as the service reports it (`id`, `username`, `avatar_url`, `email`,
// `telegram_id`, `role`, `status`), kept unmapped.
using SessionUser = QJsonObject;

// Who the user is and how far each way of signing in has got.
struct SessionState {
    std::optional<QString> token;    // bearer token of the signed-in user
    std::optional<SessionUser> user; // the account as the service last reported it
    bool isLoading = false;          // an e-mail or widget sign-in request is running
    std::optional<QString> error;    // the last sign-in failure
    TelegramStatus::Value telegramStatus = TelegramStatus::Idle;
    std::optional<QString> telegramBotUrl; // bot chat of the running bot sign-in
    std::optional<QString> sessionError;   // why the last account check failed
    BrowserLoginStatus::Value browserLoginStatus = BrowserLoginStatus::Idle;
    std::optional<QString> browserLoginUrl; // the sign-in page opened in the browser
    bool readingStoredToken = false;        // zefo.token is still being read at start-up
    // The credential store refused the token (a cancelled keyring prompt, no keyring): the
    // user is in for this run only, and is told so until they dismiss the notice.
    bool signInNotRemembered = false;

    bool operator==(const SessionState&) const = default;
};

// The reply of every successful sign-in endpoint.
struct SignInResult {
    QString token;
    SessionUser user;
};

// A sign-in reply with a non-empty text `token` and an object `user`, or nothing.
std::optional<SignInResult> parseSignInResult(const QJsonValue& reply);

// The signed-in account's id as text (the service sends a number), "" when none is known.
QString signedInUserId(const SessionState& state);

} // namespace zefo
