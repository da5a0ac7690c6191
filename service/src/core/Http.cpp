/*
 * Turns request data into typed values and handler results into HTTP replies. The read helpers
 * return a Result that holds either the value or a ready 4xx reply, so a handler can pass a
 * refusal straight on. Failures are built through jsonError(), which goes through jsonReply() and
 * so gives them one JSON shape. The functions keep no state between calls.
 */
#include "core/Http.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QUrlQuery>

namespace {

QHttpServerResponse jsonDocumentReply(const QJsonDocument& document, Status status) {
    return QHttpServerResponse(QByteArrayLiteral("application/json"),
                               document.toJson(QJsonDocument::Compact), status);
}

} // namespace

QHttpServerResponse jsonReply(const QJsonObject& value, Status status) {
    return jsonDocumentReply(QJsonDocument(value), status);
}

QHttpServerResponse jsonReply(const QJsonArray& value, Status status) {
    return jsonDocumentReply(QJsonDocument(value), status);
}

QHttpServerResponse jsonError(Status status, const QString& code, const QString& message) {
    return jsonReply(QJsonObject{{"error", code}, {"message", message}}, status);
}

QHttpServerResponse noContent() {
    return QHttpServerResponse(Status::NoContent);
}

QHttpServerResponse htmlReply(const QByteArray& html, Status status) {
    return QHttpServerResponse(QByteArrayLiteral("text/html; charset=utf-8"), html, status);
}

QHttpServerResponse notFound(const QString& what) {
    return jsonError(Status::NotFound, QStringLiteral("not_found"),
                     what + QStringLiteral(" not found"));
}

QHttpServerResponse badRequest(const QString& message) {
    return jsonError(Status::BadRequest, QStringLiteral("bad_request"), message);
}

QHttpServerResponse storageFailed() {
    return jsonError(Status::InternalServerError, QStringLiteral("storage_failed"),
                     QStringLiteral("The service could not store this; try again later"));
}

// The first header whose name matches wins; later ones of the same name are not looked at or
// joined.
QByteArray headerValue(const QHttpServerRequest& request, QByteArrayView name) {
    const auto headers = request.headers();
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Checks run from cheap to costly: size, blankness, syntax, then type. A body of exactly `limit`
// bytes is accepted. Whitespace alone counts as empty, so an endpoint with optional fields can be
// called without a body, while valid JSON such as [1] is refused for not being an object.
Result<QJsonObject> readJsonObject(const QHttpServerRequest& request, qsizetype limit) {
    const QByteArray body = request.body();
    if (body.size() > limit) {
        return jsonError(Status::PayloadTooLarge, QStringLiteral("payload_too_large"),
                         QStringLiteral("Request body is larger than %1 bytes").arg(limit));
    }
    if (body.trimmed().isEmpty())
        return QJsonObject{};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return badRequest(QStringLiteral("Malformed JSON: %1").arg(error.errorString()));
    if (!document.isObject())
        return badRequest(QStringLiteral("Request body must be a JSON object"));
    return document.object();
}

// The length is counted in UTF-16 units, and an empty string passes, so callers that need text
// must check for it themselves.
Result<QString> requireString(const QJsonObject& object, const QString& key, qsizetype maxLength) {
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return badRequest(QStringLiteral("Field \"%1\" must be a string").arg(key));
    const QString text = value.toString();
    if (text.size() > maxLength)
        return badRequest(QStringLiteral("Field \"%1\" is too long").arg(key));
    return text;
}

Result<qint64> requireInteger(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    const double number = value.toDouble();
    if (!value.isDouble() || number != static_cast<double>(static_cast<qint64>(number)))
        return badRequest(QStringLiteral("Field \"%1\" must be an integer").arg(key));
    return static_cast<qint64>(number);
}

Result<int> queryInt(const QHttpServerRequest& request, const QString& key, int fallback, int min,
                     int max) {
    const QUrlQuery query = request.query();
    // Only an absent parameter takes the fallback. One that is present but empty, as in "?key=",
    // fails toInt() and gets the 400.
    if (!query.hasQueryItem(key))
        return fallback;
    bool ok = false;
    const int value = query.queryItemValue(key).toInt(&ok);
    if (!ok || value < min || value > max) {
        return badRequest(QStringLiteral("Parameter \"%1\" must be a number from %2 to %3")
                              .arg(key)
                              .arg(min)
                              .arg(max));
    }
    return value;
}

QString queryText(const QHttpServerRequest& request, const QString& key, qsizetype maxLength) {
    return request.query().queryItemValue(key, QUrl::FullyDecoded).trimmed().left(maxLength);
}

std::optional<qint64> parseId(const QString& segment) {
    // Eighteen digits reach at most 999999999999999999, below the qint64 maximum of
    // 9223372036854775807, so the conversion at the end cannot overflow. Signs and spaces are
    // refused by the digit check; leading zeros are accepted, so "007" gives 7.
    if (segment.isEmpty() || segment.size() > 18)
        return std::nullopt;
    for (const QChar c : segment) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return segment.toLongLong();
}
