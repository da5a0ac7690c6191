#pragma once

#include "music/DemoCatalogue.h"
#include "music/StreamLinks.h"
#include "music/TrackAudio.h"
#include "music/YtCatalogue.h"

#include <QJsonObject>
#include <QSqlQuery>

#include <optional>

class ServiceContext;

namespace music {

// One catalogue track as stored in `tracks`.
using TrackRow = CatalogueTrack;

// A track kept with its own metadata (likes, listening history), from any source.
struct StoredTrack {
    QString id;
    QString title;
    QString artist;
    QString album;
    double duration = 0;
    QString coverUrl;  // absolute, or service-relative
    QString streamUrl; // what the client sent; used only for other sources
    QString source;
    std::optional<bool> localPlayable; // for catalogue ids, when already known
};

// Column list matching readTrackRow(); "SELECT " + kTrackColumns + " FROM tracks …".
extern const QString kTrackColumns;
TrackRow readTrackRow(const QSqlQuery& query);

QString lyricsKindName(LyricsKind kind);
LyricsKind lyricsKindFromName(const QString& name);

// What every music route shares: the service context, the stream-link signer, the tracks' audio
// and the JSON shapes of tracks, artists and albums.
class MusicContext {
public:
    explicit MusicContext(ServiceContext& service);

    ServiceContext& service;
    const StreamLinks links;

    QString absolute(const QString& path) const;
    QString coverUrl(const QString& seed) const;

    std::optional<TrackRow> catalogueTrack(const QString& id) const;

    // The tune behind a media id: a playable catalogue track or "ytmusic:<video id>".
    std::optional<TuneSpec> tuneOf(const QString& mediaId) const;
    static TuneSpec tuneOf(const YtTrack& track);
    // Every track's MP3, encoded once and shared by the media routes.
    TrackAudio audio;

    // Catalogue and library track objects: id, title, artist, album, duration, cover_url,
    // stream_path (null without a stream), source.
    QJsonObject libraryTrack(const TrackRow& track) const;
    // A stored track of any source (likes, history): its stream path is worked out from its id.
    QJsonObject storedTrack(const StoredTrack& track) const;

    // YouTube Music objects: video_id, title, artist, artists, album, duration_seconds, cover_url,
    // stream_path (only with a video id).
    QJsonObject ytTrack(const YtTrack& track) const;
    QJsonObject ytArtist(const YtArtist& artist) const;
    QJsonObject ytAlbum(const YtAlbum& album) const;
    QString ytCover(const YtTrack& track) const;
};

} // namespace music
