#pragma once

#include <QJsonObject>
#include <QString>

// Checks Telegram login-widget data the standard way: the data-check string (every field but
// "hash" as key=value, sorted by key, joined by "\n") signed with HMAC-SHA-256 under the key
// SHA-256(bot token) must equal "hash" (hex). Returns an empty text when valid, else why not.
QString checkTelegramWidgetData(const QJsonObject& data, const QString& botToken, qint64 now,
                                qint64 maxAgeSeconds);

// The hash for the given fields (used by tests of the rule and by the simulated bot page).
QString telegramWidgetHash(const QJsonObject& dataWithoutHash, const QString& botToken);
