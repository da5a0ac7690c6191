/*
 * Decides whether login-widget data was signed with the bot's token and is recent enough. The
 * check first rejects missing or nested fields, then recomputes the hash and compares it, and
 * reads the age last, when the signature already covers auth_date.
 */
#include "account/TelegramWidget.h"

#include "core/Crypto.h"

#include <QMessageAuthenticationCode>
#include <QStringList>

namespace {

// The signed text must match character for character, so numbers are written as plain integers:
// 700000101 stays 700000101, without exponent or fraction.
QString fieldText(const QJsonValue& value) {
    if (value.isDouble())
        return QString::number(value.toInteger());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}

} // namespace

QString telegramWidgetHash(const QJsonObject& dataWithoutHash, const QString& botToken) {
    QStringList keys = dataWithoutHash.keys();
    keys.sort();
    QStringList lines;
    for (const QString& key : keys) {
        // Skipping "hash" here lets the check pass the received object without removing that field
        // first.
        if (key != QLatin1String("hash"))
            lines << key + QLatin1Char('=') + fieldText(dataWithoutHash.value(key));
    }
    const QByteArray secret = sha256(botToken.toUtf8());
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(lines.join(QLatin1Char('\n')).toUtf8(), secret,
                                         QCryptographicHash::Sha256)
            .toHex());
}

QString checkTelegramWidgetData(const QJsonObject& data, const QString& botToken, qint64 now,
                                qint64 maxAgeSeconds) {
    if (!data.value(QStringLiteral("hash")).isString())
        return QStringLiteral("Telegram data has no hash");
    if (!data.value(QStringLiteral("id")).isDouble() ||
        !data.value(QStringLiteral("auth_date")).isDouble())
        return QStringLiteral("Telegram data lacks id or auth_date");
    // fieldText would turn an object or array into empty text, so its content would not affect the
    // hash; such fields are refused beforehand.
    for (auto it = data.begin(); it != data.end(); ++it) {
        if (it->isObject() || it->isArray())
            return QStringLiteral("Telegram data field \"%1\" is not a plain value").arg(it.key());
    }
    const QByteArray expected = telegramWidgetHash(data, botToken).toLatin1();
    // The computed hash is lower-case hex, so lowering the given one accepts either case.
    const QByteArray given = data.value(QStringLiteral("hash")).toString().toLower().toLatin1();
    if (!equalSecrets(expected, given))
        return QStringLiteral("Telegram data signature does not match");
    const qint64 authDate = data.value(QStringLiteral("auth_date")).toInteger();
    // An age equal to the limit still passes: with a limit of 86400 seconds, 86400 is accepted and
    // 86401 refused.
    if (now - authDate > maxAgeSeconds)
        return QStringLiteral("Telegram sign-in data is too old; sign in again");
    return {};
}
