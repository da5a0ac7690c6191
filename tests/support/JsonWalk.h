#pragma once

#include "api/JsonReader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

// The whole value at the reader's cursor as a QJsonValue, through the pull calls alone: what
// the reader's tests and its fuzz target compare with QJsonDocument's reading.
inline QJsonValue readJsonValue(zefo::JsonReader& reader) {
    using zefo::JsonReader;
    switch (reader.peek()) {
    case JsonReader::Type::Null:
        reader.readNull();
        return QJsonValue(QJsonValue::Null);
    case JsonReader::Type::Boolean:
        return reader.readBoolean();
    case JsonReader::Type::Number:
        return reader.readNumber();
    case JsonReader::Type::String:
        return reader.readString();
    case JsonReader::Type::Array: {
        QJsonArray array;
        reader.beginArray();
        while (reader.nextElement())
            array.append(readJsonValue(reader));
        return array;
    }
    case JsonReader::Type::Object: {
        QJsonObject object;
        reader.beginObject();
        while (reader.nextMember()) {
            const QString name = reader.name().toString();
            object.insert(name, readJsonValue(reader)); // the last of repeated names wins
        }
        return object;
    }
    }
    return {};
}

// Equal down to the UTF-16 units of strings and the sign of numbers, numbers compared as the
// doubles they read as (QJsonValue::operator== tells an integer from a double of that value).
inline bool sameJsonValue(const QJsonValue& a, const QJsonValue& b) {
    if (a.type() != b.type())
        return false;
    if (a.isDouble())
        return a.toDouble() == b.toDouble() &&
               std::signbit(a.toDouble()) == std::signbit(b.toDouble());
    if (a.isString())
        return a.toString() == b.toString();
    if (a.isArray()) {
        const QJsonArray x = a.toArray(), y = b.toArray();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (!sameJsonValue(x.at(i), y.at(i)))
                return false;
        }
        return true;
    }
    if (a.isObject()) {
        const QJsonObject x = a.toObject(), y = b.toObject();
        if (x.keys() != y.keys())
            return false;
        for (const QString& key : x.keys()) {
            if (!sameJsonValue(x.value(key), y.value(key)))
                return false;
        }
        return true;
    }
    return a == b;
}
