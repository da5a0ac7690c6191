/*
 * Converts a launch message to JSON text and back, with the same two keys on both sides.
 */
#include "LaunchMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zefo::host {

QByteArray launchMessageText(const LaunchMessage& message) {
    const QJsonObject object{
        {QStringLiteral("args"), QJsonArray::fromStringList(message.arguments)},
        {QStringLiteral("cwd"), message.workingDirectory}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<LaunchMessage> readLaunchMessage(const QByteArray& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    // A failed parse or a top-level array gives an empty object here, so the check on `args` below
    // covers both.
    const QJsonObject object = doc.object();
    if (error.error != QJsonParseError::NoError || !object.value(QStringLiteral("args")).isArray())
        return std::nullopt;
    LaunchMessage message;
    // For example, ["a", 1] becomes "a" and "", so later arguments keep their positions.
    for (const QJsonValue& value : object.value(QStringLiteral("args")).toArray())
        message.arguments << value.toString();
    message.workingDirectory = object.value(QStringLiteral("cwd")).toString();
    return message;
}

} // namespace zefo::host
