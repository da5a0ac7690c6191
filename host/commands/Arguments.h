#pragma once

#include <QJsonObject>
#include <QString>
#include <stdexcept>

namespace zefo::host {

// A command argument that is missing or of the wrong type. The text names the argument and
// the command, and becomes the command's failure text.
class ArgumentError : public std::runtime_error {
public:
    ArgumentError(const QString& command, const QString& argument, const char* expected)
        : std::runtime_error(QStringLiteral("invalid args `%1` for command `%2`: expected %3")
                                 .arg(argument, command, QLatin1String(expected))
                                 .toStdString()) {}
};

inline bool requireBool(const QJsonObject& args, const QString& name, const QString& command) {
    const QJsonValue value = args.value(name);
    if (!value.isBool())
        throw ArgumentError(command, name, "a boolean");
    return value.toBool();
}

inline QString requireString(const QJsonObject& args, const QString& name, const QString& command) {
    const QJsonValue value = args.value(name);
    if (!value.isString())
        throw ArgumentError(command, name, "a string");
    return value.toString();
}

inline QJsonObject requireObject(const QJsonObject& args, const QString& name,
                                 const QString& command) {
    const QJsonValue value = args.value(name);
    if (!value.isObject())
        throw ArgumentError(command, name, "an object");
    return value.toObject();
}

} // namespace zefo::host
