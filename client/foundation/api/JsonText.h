#pragma once

#include <QByteArray>
#include <QJsonValue>

namespace zefo {

// QJsonDocument only holds objects and arrays; the service may answer (and we may send) any
// JSON value, so these wrap the value in a one-element array on the way through.
QByteArray toJsonText(const QJsonValue& value);

// Throws JsonSyntaxError when the text is not exactly one JSON value.
QJsonValue parseJsonText(const QByteArray& text);

// A reply body's value: null for an empty body (a 204, say), else the parsed text.
QJsonValue parseReplyBody(const QByteArray& body);

} // namespace zefo
