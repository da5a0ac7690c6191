#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace zefo {

enum class TelegramStatus { Idle, Starting, Waiting, Expired, Error };
enum class BrowserLoginStatus { Idle, Waiting, Completing };

QString toText(TelegramStatus status);
QString toText(BrowserLoginStatus status);

// The account exactly as the service reports it (`id`, `username`, `avatar_url`, `email`,
// `telegram_id`, `role`, `status`), kept unmapped.
using SessionUser = QJsonObject;

// Who the user is and how far each way of signing in has got.
struct SessionState {
    std::optional<QString> token;    // bearer token of the signed-in user
    std::optional<SessionUser> user; // the account as the service last reported it
    bool isLoading = false;          // an e-mail or widget sign-in request is running
    std::optional<QString> error;    // the last sign-in failure
    TelegramStatus telegramStatus = TelegramStatus::Idle;
    std::optional<QString> telegramBotUrl; // bot chat of the running bot sign-in
    std::optional<QString> sessionError;   // why the last account check failed
    BrowserLoginStatus browserLoginStatus = BrowserLoginStatus::Idle;
    std::optional<QString> browserLoginUrl; // the sign-in page opened in the browser
    bool readingStoredToken = false;        // zefo.token is still being read at start-up

    bool operator==(const SessionState&) const = default;
};

// The reply of every successful sign-in endpoint.
struct SignInResult {
    QString token;
    SessionUser user;
};

// A sign-in reply with a non-empty text `token` and an object `user`, or nothing.
std::optional<SignInResult> parseSignInResult(const QJsonValue& reply);

} // namespace zefo
