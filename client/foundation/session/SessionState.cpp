/*
 * Checks sign-in replies and turns the account id into text.
 */
#include "SessionState.h"

namespace zefo {

std::optional<SignInResult> parseSignInResult(const QJsonValue& reply) {
    const QJsonObject object = reply.toObject();
    const QJsonValue token = object.value(QStringLiteral("token"));
    const QJsonValue user = object.value(QStringLiteral("user"));
    if (!token.isString() || token.toString().isEmpty() || !user.isObject())
        return std::nullopt;
    return SignInResult{token.toString(), user.toObject()};
}

QString signedInUserId(const SessionState& state) {
    if (!state.user)
        return {};
    const QJsonValue id = state.user->value(QStringLiteral("id"));
    // toInteger keeps all the digits: 1234567 gives "1234567", where formatting it as a double
    // would give "1.23457e+06".
    return id.isDouble() ? QString::number(id.toInteger()) : id.toString();
}

} // namespace zefo
