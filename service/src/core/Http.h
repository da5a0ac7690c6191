#pragma once

#include "core/Result.h"

#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

using Status = QHttpServerResponse::StatusCode;

// Largest JSON request body the service reads.
inline constexpr qsizetype kJsonBodyLimit = 64 * 1024;

QHttpServerResponse jsonReply(const QJsonObject& value, Status status = Status::Ok);
QHttpServerResponse jsonReply(const QJsonArray& value, Status status = Status::Ok);
// Every failure: {"error": code, "message": text}.
QHttpServerResponse jsonError(Status status, const QString& code, const QString& message);
QHttpServerResponse noContent();
QHttpServerResponse htmlReply(const QByteArray& html, Status status = Status::Ok);

QHttpServerResponse notFound(const QString& what);
QHttpServerResponse badRequest(const QString& message);
// 500 storage_failed: the database refused a write the request was valid for.
QHttpServerResponse storageFailed();

// Header value by case-insensitive name; empty when absent.
QByteArray headerValue(const QHttpServerRequest& request, QByteArrayView name);

// The body as a JSON object: 413 when larger than `limit`, 400 when it is not a JSON object.
// An empty body reads as an empty object.
Result<QJsonObject> readJsonObject(const QHttpServerRequest& request,
                                   qsizetype limit = kJsonBodyLimit);

// Typed members of a request object; a missing or mistyped member is a 400 naming it.
Result<QString> requireString(const QJsonObject& object, const QString& key,
                              qsizetype maxLength = 1024);
Result<qint64> requireInteger(const QJsonObject& object, const QString& key);

// Query parameters: absent → fallback; present but not a number in [min, max] → 400.
Result<int> queryInt(const QHttpServerRequest& request, const QString& key, int fallback, int min,
                     int max);
QString queryText(const QHttpServerRequest& request, const QString& key, qsizetype maxLength = 200);

// Parses a decimal row id from a path segment; nullopt for anything else.
std::optional<qint64> parseId(const QString& segment);
