/*
 * Creates the browser hand-off's verifier, writes it to and reads it from JSON, and derives its
 * challenge. The verifier is hex text throughout, and it is that text, not the bytes behind it,
 * that gets hashed.
 */
#include "BrowserVerifier.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <array>

namespace zefo {

BrowserVerifier BrowserVerifier::create(qint64 nowMs) {
    // Eight words of 4 bytes make 32 bytes, which toHex() writes as 64 digits.
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof(words));
    return {QString::fromLatin1(bytes.toHex()), nowMs};
}

QString BrowserVerifier::toJson() const {
    const QJsonObject object{{QStringLiteral("verifier"), verifier},
                             {QStringLiteral("createdAt"), double(createdAt)}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

StoredVerifier parseStoredVerifier(const QString& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return {StoredVerifier::Kind::Unreadable, {}};
    // JSON that is not an object, such as [1], gives an empty object here and so ends as Invalid,
    // not Unreadable.
    const QJsonObject object = document.object();
    const QJsonValue verifier = object.value(QStringLiteral("verifier"));
    const QJsonValue createdAt = object.value(QStringLiteral("createdAt"));
    if (!verifier.isString() || !createdAt.isDouble())
        return {StoredVerifier::Kind::Invalid, {}};
    // Valid speaks of the field types only. Neither the length of the verifier nor its age is
    // checked here; isFresh() answers for the age.
    return {StoredVerifier::Kind::Valid,
            {verifier.toString(), static_cast<qint64>(createdAt.toDouble())}};
}

QString challengeFor(const QString& verifier) {
    // The result is 64 hex digits, the length that AppLoginHandoff::isValidChallenge() asks for.
    return QString::fromLatin1(
        QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace zefo
