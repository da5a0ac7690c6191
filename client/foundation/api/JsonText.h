#pragma once

#include <QByteArray>
#include <QJsonValue>

namespace zefo {

// QJsonDocument only holds objects and arrays; the service may answer (and we may send) any
// JSON value, so these wrap the value in a one-element array on the way through.
QByteArray toJsonText(const QJsonValue& value);

// Throws JsonSyntaxError when the text is not exactly one JSON value.
QJsonValue parseJsonText(const QByteArray& text);

} // namespace zefo
