#pragma once

#include "core/Http.h"

#include <QStringList>

namespace music {

// A query parameter of a form-encoded query ("+" is a space), trimmed and cut to `maxLength`.
QString formValue(const QHttpServerRequest& request, const QString& key, qsizetype maxLength = 200);
bool hasFormValue(const QHttpServerRequest& request, const QString& key);

// Optional members of a request object; a present member of the wrong type is a 400 naming it.
Result<QString> optionalString(const QJsonObject& object, const QString& key, qsizetype maxLength);
Result<double> optionalNumber(const QJsonObject& object, const QString& key, double min, double max,
                              double fallback);
// A list of strings of at most `maxItems` entries, each at most `maxLength` long.
Result<QStringList> optionalStringList(const QJsonObject& object, const QString& key,
                                       qsizetype maxItems, qsizetype maxLength);

// The descriptive members of a track object sent by a client: title, artist, album, cover_url and
// its length under `durationKey`; each optional, each checked.
struct TrackFields {
    QString title;
    QString artist;
    QString album;
    QString coverUrl;
    double duration = 0;
};
Result<TrackFields> readTrackFields(const QJsonObject& object, const QString& durationKey);

} // namespace music
