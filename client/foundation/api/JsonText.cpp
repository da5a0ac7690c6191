#include "JsonText.h"

#include "ApiError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zefo {

QByteArray toJsonText(const QJsonValue& value) {
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

QJsonValue parseJsonText(const QByteArray& text) {
    QJsonParseError error{};
    const QByteArray wrapped = '[' + text + ']';
    const QJsonDocument doc = QJsonDocument::fromJson(wrapped, &error);
    if (error.error != QJsonParseError::NoError) {
        // Offsets are reported in the wrapped text; shift them back.
        throw JsonSyntaxError(QStringLiteral("JSON syntax error at offset %1: %2")
                                  .arg(qMax(0, error.offset - 1))
                                  .arg(error.errorString()));
    }
    const QJsonArray items = doc.array();
    if (items.size() != 1)
        throw JsonSyntaxError(QStringLiteral("JSON syntax error: expected one value"));
    return items.first();
}

} // namespace zefo
