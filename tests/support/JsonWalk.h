#pragma once

#include "api/JsonReader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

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
