/*
 * Reads single members of a parsed JSON object leniently, so a reply with gaps still maps to a
 * record. Plain text, optional text and numbers go through DocumentFieldValue, whose rules match
 * those for streamed replies; counts, display text and arrays have their own.
 */
#include "JsonFields.h"

#include "FieldValues.h"

namespace zefo {

QString textField(const QJsonObject& object, const char* name) {
    // DocumentFieldValue holds only a reference, so the temporary must be read within this
    // expression.
    return DocumentFieldValue{object.value(QLatin1String(name))}.text();
}

std::optional<QString> optionalText(const QJsonObject& object, const char* name) {
    return DocumentFieldValue{object.value(QLatin1String(name))}.optionalText();
}

double numberField(const QJsonObject& object, const char* name) {
    return DocumentFieldValue{object.value(QLatin1String(name))}.number();
}

int countField(const QJsonObject& object, const char* name) {
    const QJsonValue value = object.value(QLatin1String(name));
    // A count may also come as text: "12" gives 12, "12a" gives 0.
    if (value.isString())
        return value.toString().toInt();
    const double number = value.toDouble(0);
    // The range is tested before the cast, which is undefined for a double that int cannot hold;
    // 12.7 gives 12, -1 gives 0.
    return number >= 0 && number < 1e9 ? int(number) : 0;
}

QString displayField(const QJsonObject& object, const char* name) {
    const QJsonValue value = object.value(QLatin1String(name));
    // Fifteen digits keep 1234567 as "1234567"; the default six would give "1.23457e+06".
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

QJsonArray arrayField(const QJsonObject& object, const char* name) {
    return object.value(QLatin1String(name)).toArray();
}

QList<ArtistRef> artistRefsField(const QJsonObject& object, const char* name) {
    return mapObjects<ArtistRef>(arrayField(object, name), [](const QJsonObject& entry) {
        return ArtistRef{optionalText(entry, "id"), optionalText(entry, "name")};
    });
}

QJsonObject artistRefToJson(const ArtistRef& artist) {
    // An absent part is written as null, which optionalText reads back as absent.
    return QJsonObject{{"id", artist.id ? QJsonValue(*artist.id) : QJsonValue()},
                       {"name", artist.name ? QJsonValue(*artist.name) : QJsonValue()}};
}

} // namespace zefo
