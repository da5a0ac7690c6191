#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// What a track's "home" address needs to know of the track.
struct TrackHomeFields {
    QString id;            // the originating track
    QString album;         // album title, may be empty
    QString albumId;       // may be empty
    QString artist;        // the artist text, names joined by ", "
    QString firstArtistId; // id of the first credited artist, may be empty
};

// The addresses of detail pages, one set of functions for every screen.
namespace addresses {

QString artistById(const QString& id);
QString artistByName(const QString& name, const QString& originTrackId = {});
QString albumById(const QString& id);
QString albumByTitle(const QString& title, const QString& artistText = {},
                     const QString& originTrackId = {});
QString playlistById(const QString& id);
QString trackHome(const TrackHomeFields& track);

// "A, B , , C" → ["A", "B", "C"]: split at ", ", trimmed, empties dropped.
QStringList splitArtistText(const QString& artistText);
// The video id of a "ytmusic:" + 11-character id, else empty.
QString youtubeVideoId(const QString& trackId);

} // namespace addresses

// The same functions for QML.
class DetailAddresses : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString artistById(const QString& id) const { return addresses::artistById(id); }
    Q_INVOKABLE QString artistByName(const QString& name, const QString& trackId = {}) const {
        return addresses::artistByName(name, trackId);
    }
    Q_INVOKABLE QString albumById(const QString& id) const { return addresses::albumById(id); }
    Q_INVOKABLE QString albumByTitle(const QString& title, const QString& artist = {},
                                     const QString& trackId = {}) const {
        return addresses::albumByTitle(title, artist, trackId);
    }
    Q_INVOKABLE QString playlistById(const QString& id) const {
        return addresses::playlistById(id);
    }
    Q_INVOKABLE QString trackHome(const QString& id, const QString& album, const QString& albumId,
                                  const QString& artist, const QString& firstArtistId) const {
        return addresses::trackHome({id, album, albumId, artist, firstArtistId});
    }
};

} // namespace zefo
