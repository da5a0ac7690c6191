/*
 * Turns raw client input into checked values for the route handlers. Query parameters are decoded
 * as form text and come back as plain strings, while JSON members come back as a Result holding
 * either the value or a refusal to return at once. The JSON readers treat an absent member and an
 * explicit null alike, and readTrackFields builds on them to check a whole track description.
 */
#include "music/MusicRequest.h"

#include <QUrlQuery>

namespace music {

namespace {

// The swap runs while the text is still percent-encoded, so a plus sent as %2B survives: "a+b%2Bc"
// ends up as "a b+c" once queryItemValue decodes it.
QUrlQuery formQuery(const QHttpServerRequest& request) {
    QString text = request.url().query(QUrl::FullyEncoded);
    text.replace(QLatin1Char('+'), QStringLiteral("%20"));
    return QUrlQuery(text);
}

} // namespace

// Trimming comes before the cut, so leading spaces don't use up `maxLength`. A missing key reads
// like an empty one; hasFormValue tells them apart.
QString formValue(const QHttpServerRequest& request, const QString& key, qsizetype maxLength) {
    return formQuery(request).queryItemValue(key, QUrl::FullyDecoded).trimmed().left(maxLength);
}

bool hasFormValue(const QHttpServerRequest& request, const QString& key) {
    return formQuery(request).hasQueryItem(key);
}

// Absent or null gives a null QString, which readSnapshot relies on to write JSON null back.
Result<QString> optionalString(const QJsonObject& object, const QString& key, qsizetype maxLength) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return QString();
    if (!value.isString())
        return badRequest(QStringLiteral("Field \"%1\" must be a string").arg(key));
    if (value.toString().size() > maxLength)
        return badRequest(QStringLiteral("Field \"%1\" is too long").arg(key));
    return value.toString();
}

// Both bounds are inclusive. The fallback is returned without a range check.
Result<double> optionalNumber(const QJsonObject& object, const QString& key, double min, double max,
                              double fallback) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isDouble() || value.toDouble() < min || value.toDouble() > max) {
        return badRequest(QStringLiteral("Field \"%1\" must be a number from %2 to %3")
                              .arg(key)
                              .arg(min)
                              .arg(max));
    }
    return value.toDouble();
}

// One bad entry refuses the whole list, and a null entry counts as bad although a null list
// doesn't.
Result<QStringList> optionalStringList(const QJsonObject& object, const QString& key,
                                       qsizetype maxItems, qsizetype maxLength) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return QStringList();
    if (!value.isArray() || value.toArray().size() > maxItems) {
        return badRequest(QStringLiteral("Field \"%1\" must be a list of at most %2 texts")
                              .arg(key)
                              .arg(maxItems));
    }
    QStringList list;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString() || item.toString().size() > maxLength)
            return badRequest(QStringLiteral("Field \"%1\" must hold only short texts").arg(key));
        list << item.toString();
    }
    return list;
}

// The loop reports the first bad text in the order title, artist, album, cover. A length may be 0
// to 86400 seconds and defaults to 0.
Result<TrackFields> readTrackFields(const QJsonObject& object, const QString& durationKey) {
    constexpr qsizetype kTextLimit = 500;
    auto title = optionalString(object, QStringLiteral("title"), kTextLimit);
    auto artist = optionalString(object, QStringLiteral("artist"), kTextLimit);
    auto album = optionalString(object, QStringLiteral("album"), kTextLimit);
    auto cover = optionalString(object, QStringLiteral("cover_url"), 2048);
    for (auto* field : {&title, &artist, &album, &cover}) {
        if (!*field)
            return field->refusal();
    }
    auto duration = optionalNumber(object, durationKey, 0, 24 * 3600, 0);
    if (!duration)
        return duration.refusal();
    return TrackFields{*title, *artist, *album, *cover, *duration};
}

} // namespace music
