/*
 * Moves a sign-in from the browser to the application through a short-lived code. A signed-in page
 * calls handoff with a challenge, which stores the hash of a new code together with the user, the
 * challenge and an expiry time. The application then calls redeem with the code and the verifier
 * behind the challenge; the row is deleted before expiry and verifier are checked, and a match
 * returns a sign-in result. The handoffs table is the state the two requests share.
 */
#include "account/HandoffRoutes.h"

#include "account/AppLoginPage.h"
#include "core/Crypto.h"
#include "core/ServiceContext.h"
#include "core/Sql.h"

#include <QHttpServer>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// The length is compared first, so a text of the wrong size never reaches the expression, which is
// compiled once and reused.
bool isHex(const QString& text, qsizetype length) {
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]+$"));
    return text.size() == length && hex.match(text).hasMatch();
}

bool isBase64Url(const QString& text, qsizetype length) {
    static const QRegularExpression b64(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return text.size() == length && b64.match(text).hasMatch();
}

// A challenge is SHA-256 of the verifier: 64 hex digits (either case) or 43 base64url characters.
std::optional<QString> normaliseChallenge(const QString& challenge) {
    // Hex is stored in lower case because verifierMatches compares it with toHex output, which is
    // lower case. In base64url the case carries data, so that form is kept unchanged.
    if (isHex(challenge, 64))
        return challenge.toLower();
    if (isBase64Url(challenge, 43))
        return challenge;
    return std::nullopt;
}

// The length of the stored challenge tells which encoding to use: 64 characters mean hex,
// otherwise base64url. A 32-byte digest gives 43 base64url characters once the padding is dropped,
// so the two forms cannot be confused.
bool verifierMatches(const QString& verifier, const QString& challenge) {
    const QByteArray digest = sha256(verifier.toUtf8());
    const QByteArray expected =
        challenge.size() == 64
            ? digest.toHex()
            : digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return equalSecrets(expected, challenge.toLatin1());
}

QHttpServerResponse handoff(ServiceContext& context, const QHttpServerRequest& request) {
    auto user = context.authenticate(request, Admission::SignedIn);
    if (!user)
        return user.refusal();
    auto body = readJsonObject(request);
    if (!body)
        return body.refusal();
    auto challengeText = requireString(*body, QStringLiteral("challenge"), 128);
    if (!challengeText)
        return challengeText.refusal();
    const std::optional<QString> challenge = normaliseChallenge(*challengeText);
    if (!challenge) {
        return jsonError(Status::BadRequest, QStringLiteral("invalid_challenge"),
                         QStringLiteral("The challenge must be 64 hex digits"));
    }
    const qint64 now = ServiceContext::now();
    // redeem expects 48 hex digits, two for each of these 24 bytes, so the two numbers must change
    // together.
    const QString code = randomHex(24);
    // Abandoned codes are cleared whenever a new one is issued, so no timer is needed.
    sqlRun(context.db(), QStringLiteral("DELETE FROM handoffs WHERE expires_at < ?"), {now});
    // The table receives the hash of the code, and the code itself goes out in the reply, so
    // stored rows cannot be redeemed as they stand.
    sqlRun(
        context.db(),
        QStringLiteral(
            "INSERT INTO handoffs (code_hash, user_id, challenge, expires_at) VALUES (?, ?, ?, ?)"),
        {sha256Hex(code.toLatin1()), user->id, *challenge,
         now + context.options().handoffLifetimeSeconds});
    return jsonReply(QJsonObject{{"code", code}});
}

QHttpServerResponse redeem(ServiceContext& context, const QHttpServerRequest& request) {
    auto body = readJsonObject(request);
    if (!body)
        return body.refusal();
    auto code = requireString(*body, QStringLiteral("code"), 128);
    if (!code)
        return code.refusal();
    auto verifier = requireString(*body, QStringLiteral("verifier"), 256);
    if (!verifier)
        return verifier.refusal();
    const auto invalid = [] {
        return jsonError(Status::BadRequest, QStringLiteral("invalid_code"),
                         QStringLiteral("The sign-in code is not valid; sign in again"));
    };
    // A malformed code gets the same answer as an unknown one and costs no query.
    if (!isHex(*code, 48))
        return invalid();

    const QString codeHash = sha256Hex(code->toLower().toLatin1());
    QSqlQuery row = sqlRun(
        context.db(),
        QStringLiteral("SELECT user_id, challenge, expires_at FROM handoffs WHERE code_hash = ?"),
        {codeHash});
    if (!row.next())
        return invalid();
    const qint64 userId = row.value(0).toLongLong();
    const QString challenge = row.value(1).toString();
    const qint64 expiresAt = row.value(2).toLongLong();
    // Single use: whatever the outcome, the code is spent.
    sqlRun(context.db(), QStringLiteral("DELETE FROM handoffs WHERE code_hash = ?"), {codeHash});
    // A code is still good in the second it expires: issued at 1000 with a lifetime of 60, it
    // works at 1060 and is refused at 1061. The cleanup in handoff uses the same comparison, so it
    // never removes a code that could still be redeemed.
    if (expiresAt < ServiceContext::now()) {
        return jsonError(Status::Gone, QStringLiteral("code_expired"),
                         QStringLiteral("The sign-in code has expired; sign in again"));
    }
    if (!verifierMatches(*verifier, challenge)) {
        return jsonError(Status::BadRequest, QStringLiteral("invalid_verifier"),
                         QStringLiteral("The sign-in code belongs to another sign-in attempt"));
    }
    // The user is loaded now rather than remembered from the hand-off, so the sign-in result is
    // built from the current account, and one deleted in between counts as an invalid code.
    const std::optional<User> user = loadUser(context.db(), userId);
    if (!user)
        return invalid();
    return jsonReply(context.signInResult(*user));
}

} // namespace

// The handlers keep a reference to the context, so it must outlive the server's routes.
void registerHandoffRoutes(QHttpServer& server, ServiceContext& context) {
    server.route(
        QStringLiteral("/auth/app/handoff"), QHttpServerRequest::Method::Post,
        [&context](const QHttpServerRequest& request) { return handoff(context, request); });
    server.route(
        QStringLiteral("/auth/app/redeem"), QHttpServerRequest::Method::Post,
        [&context](const QHttpServerRequest& request) { return redeem(context, request); });
    server.route(QStringLiteral("/app-login"), QHttpServerRequest::Method::Get,
                 [] { return htmlReply(appLoginPage()); });
}
