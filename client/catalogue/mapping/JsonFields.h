#pragma once

#include "records/Track.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <optional>

namespace zefo {

// Lenient readers of reply members: a missing or wrongly typed member reads as empty.
QString textField(const QJsonObject& object, const char* name);
std::optional<QString> optionalText(const QJsonObject& object, const char* name);
double numberField(const QJsonObject& object, const char* name);
int countField(const QJsonObject& object, const char* name);
// A number or a text member as text ("" when absent), for values that are only shown.
QString displayField(const QJsonObject& object, const char* name);
QJsonArray arrayField(const QJsonObject& object, const char* name);

QList<ArtistRef> artistRefsField(const QJsonObject& object, const char* name);
QJsonObject artistRefToJson(const ArtistRef& artist);

// Maps every object entry of an array; entries that are not objects are skipped.
template <class Record, class Map> QList<Record> mapObjects(const QJsonArray& array, Map&& map) {
    QList<Record> records;
    records.reserve(array.size());
    for (const QJsonValue& entry : array) {
        if (entry.isObject())
            records.append(map(entry.toObject()));
    }
    return records;
}

} // namespace zefo
