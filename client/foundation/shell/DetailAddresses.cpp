/*
 * Builds the addresses of artist, album and playlist pages from ids or from names. An address by
 * id goes through encodeUriComponent, one by name or title through withForm and formQuery, so a
 * space is "%20" in the first and "+" in the second. trackHome picks one of these builders by
 * which fields of the track are filled.
 */
#include "DetailAddresses.h"

#include "FormEncoding.h"

#include <QRegularExpression>

namespace zefo::addresses {

namespace {

using Pairs = QList<std::pair<QString, QString>>;

QString withForm(const QString& path, const Pairs& pairs) {
    return path + QLatin1Char('?') + formQuery(pairs);
}

// Adds nothing for an id that youtubeVideoId does not accept, so the address then equals one built
// without an originating track.
void addOriginTrack(Pairs& pairs, const QString& trackId) {
    const QString video = youtubeVideoId(trackId);
    if (!video.isEmpty())
        pairs.append({QStringLiteral("track"), video});
}

} // namespace

QStringList splitArtistText(const QString& artistText) {
    QStringList names;
    for (const QString& part : artistText.split(QStringLiteral(", "))) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QString youtubeVideoId(const QString& trackId) {
    static const QRegularExpression pattern(QStringLiteral("^ytmusic:([A-Za-z0-9_-]{11})$"));
    const auto match = pattern.match(trackId);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString artistById(const QString& id) {
    return QStringLiteral("/artist?id=") + encodeUriComponent(id);
}

QString artistByName(const QString& name, const QString& originTrackId) {
    Pairs pairs{{QStringLiteral("name"), name}};
    addOriginTrack(pairs, originTrackId);
    return withForm(QStringLiteral("/artist"), pairs);
}

QString albumById(const QString& id) {
    return QStringLiteral("/album?id=") + encodeUriComponent(id);
}

// Only the first name of the artist text is used: title "Blue Sky" with artist "A, B" and no track
// gives "/album?title=Blue+Sky&artist=A".
QString albumByTitle(const QString& title, const QString& artistText,
                     const QString& originTrackId) {
    Pairs pairs{{QStringLiteral("title"), title}};
    const QStringList names = splitArtistText(artistText);
    if (!names.isEmpty())
        pairs.append({QStringLiteral("artist"), names.first()});
    addOriginTrack(pairs, originTrackId);
    return withForm(QStringLiteral("/album"), pairs);
}

QString playlistById(const QString& id) {
    return QStringLiteral("/playlist?id=") + encodeUriComponent(id);
}

QString trackHome(const TrackHomeFields& track) {
    // The album goes before the artist, but a blank title skips it even when albumId is set.
    if (!track.album.trimmed().isEmpty()) {
        if (!track.albumId.isEmpty())
            return albumById(track.albumId);
        return albumByTitle(track.album, track.artist, track.id);
    }
    if (!track.firstArtistId.isEmpty())
        return artistById(track.firstArtistId);
    const QStringList names = splitArtistText(track.artist);
    // Text that splits into no names, such as " , ", is passed on as it is, so the address still
    // has its name parameter.
    return artistByName(names.isEmpty() ? track.artist : names.first(), track.id);
}

} // namespace zefo::addresses
