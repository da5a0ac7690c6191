#pragma once

#include "api/JsonReader.h"

#include <QJsonValue>
#include <QString>
#include <optional>

namespace zefo {

// One member value as a field rule sees it, whether it comes from a parsed document or
// straight from the reply text. Both forms read a missing or wrongly typed member alike: as
// a null text, an absent optional text, or 0.

struct DocumentFieldValue {
    const QJsonValue& value;

    QString text() const { return value.toString(); }
    std::optional<QString> optionalText() const {
        return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
    }
    double number() const { return value.toDouble(0); }
};

// Each read consumes the member's value from the reader, whatever its type.
struct ReaderFieldValue {
    JsonReader& reader;

    QString text() const {
        if (reader.peek() == JsonReader::Type::String)
            return reader.readString();
        reader.skipValue();
        return QString();
    }
    std::optional<QString> optionalText() const {
        if (reader.peek() == JsonReader::Type::String)
            return reader.readString();
        reader.skipValue();
        return std::nullopt;
    }
    double number() const {
        if (reader.peek() == JsonReader::Type::Number)
            return reader.readNumber();
        reader.skipValue();
        return 0;
    }
};

} // namespace zefo
