#include "SessionState.h"

namespace zefo {

QString toText(TelegramStatus status) {
    switch (status) {
    case TelegramStatus::Idle:
        return QStringLiteral("idle");
    case TelegramStatus::Starting:
        return QStringLiteral("starting");
    case TelegramStatus::Waiting:
        return QStringLiteral("waiting");
    case TelegramStatus::Expired:
        return QStringLiteral("expired");
    case TelegramStatus::Error:
        return QStringLiteral("error");
    }
    return {};
}

QString toText(BrowserLoginStatus status) {
    switch (status) {
    case BrowserLoginStatus::Idle:
        return QStringLiteral("idle");
    case BrowserLoginStatus::Waiting:
        return QStringLiteral("waiting");
    case BrowserLoginStatus::Completing:
        return QStringLiteral("completing");
    }
    return {};
}

std::optional<SignInResult> parseSignInResult(const QJsonValue& reply) {
    const QJsonObject object = reply.toObject();
    const QJsonValue token = object.value(QStringLiteral("token"));
    const QJsonValue user = object.value(QStringLiteral("user"));
    if (!token.isString() || token.toString().isEmpty() || !user.isObject())
        return std::nullopt;
    return SignInResult{token.toString(), user.toObject()};
}

} // namespace zefo
