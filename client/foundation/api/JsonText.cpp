/*
 * Converts between JSON text and QJsonValue. Containers go through QJsonDocument directly; a
 * scalar is wrapped in a one-element array, and the brackets are cut off after writing or the sole
 * element is picked out after parsing.
 */
#include "JsonText.h"

#include "ApiError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <optional>

namespace zefo {

QByteArray toJsonText(const QJsonValue& value) {
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // The number 5 is written as "[5]", three bytes, and mid(1, 1) leaves "5".
    QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

namespace {

// The clamp keeps an offset of 0 in wrapped text, -1 once the bracket is subtracted, from being
// shown as negative.
JsonSyntaxError syntaxError(int offset, const QJsonParseError& error) {
    return JsonSyntaxError(QStringLiteral("JSON syntax error at offset %1: %2")
                               .arg(qMax(0, offset))
                               .arg(error.errorString()));
}

bool isJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// An object or an array QJsonDocument reads as it stands: no wrapping copy of a large reply.
std::optional<QJsonValue> parseContainer(const QByteArray& text) {
    const auto first = std::find_if_not(text.cbegin(), text.cend(), isJsonSpace);
    if (first == text.cend() || (*first != '{' && *first != '['))
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        throw syntaxError(error.offset, error);
    return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
}

} // namespace

QJsonValue parseJsonText(const QByteArray& text) {
    if (auto container = parseContainer(text))
        return *container;
    QJsonParseError error{};
    // Text such as "1,2" parses here as a valid array, and blank text as an empty one, so the
    // count below has to be checked too.
    const QByteArray wrapped = '[' + text + ']';
    const QJsonDocument doc = QJsonDocument::fromJson(wrapped, &error);
    if (error.error != QJsonParseError::NoError)
        throw syntaxError(error.offset - 1, error); // offsets count the wrapping "["
    const QJsonArray items = doc.array();
    if (items.size() != 1)
        throw JsonSyntaxError(QStringLiteral("JSON syntax error: expected one value"));
    return items.first();
}

// Only zero bytes count as empty; a body of spaces alone is parsed and throws.
QJsonValue parseReplyBody(const QByteArray& body) {
    return body.isEmpty() ? QJsonValue(QJsonValue::Null) : parseJsonText(body);
}

} // namespace zefo
