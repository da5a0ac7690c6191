/*
 * Turns YouTube Music results into Track records. LocalMatchIndex maps identity keys to positions
 * in its own track list; matchYtmTracks builds one index per call and looks up each result in it,
 * instead of scanning the catalogue for every result. feedTracks does no lookup and uses the
 * results' own ids and streams.
 */
#include "Matching.h"

#include "IdentityKey.h"

namespace zefo {

LocalMatchIndex::LocalMatchIndex(const QList<Track>& tracks)
    : tracks_(tracks) {
    byKey_.reserve(tracks.size());
    for (qsizetype i = 0; i < tracks_.size(); ++i) {
        const Track& track = tracks_.at(i);
        // Only tracks with a stream are keyed, so matchYtmTrack can take a match's streamUrl
        // without a fallback.
        if (track.streamUrl)
            byKey_.insert(identityKey(track.title, track.artist), i);
    }
}

// The pointer leads into tracks_, so it must not outlive the index; it is null when no track has
// the key.
const Track* LocalMatchIndex::find(const QString& key) const {
    const auto it = byKey_.constFind(key);
    return it == byKey_.cend() ? nullptr : &tracks_.at(*it);
}

Track matchYtmTrack(const YtmTrack& ytm, const LocalMatchIndex& index) {
    const QString key = identityKey(ytm.title, ytm.artist);
    const Track* local = index.find(key);
    Track track;
    // The id falls back from catalogue id to video id to key: "Abc" by "Xy" without either becomes
    // "ytmusic:xy|abc".
    if (local)
        track.id = local->id;
    else if (ytm.videoId)
        track.id = QStringLiteral("ytmusic:") + *ytm.videoId;
    else
        track.id = QStringLiteral("ytmusic:") + key;
    track.title = ytm.title;
    track.artist = ytm.artist;
    track.artists = ytm.artists;
    track.durationSeconds = ytm.durationSeconds;
    if (ytm.album) {
        track.album = ytm.album->title;
        track.albumId = ytm.album->id;
    }
    // The result's own cover comes first and the catalogue's fills in; for the stream it is the
    // other way round.
    track.coverUrl = ytm.coverUrl ? ytm.coverUrl : (local ? local->coverUrl : std::nullopt);
    track.streamUrl = local ? local->streamUrl : ytm.streamUrl;
    return track;
}

QList<Track> matchYtmTracks(const QList<YtmTrack>& tracks, const QList<Track>& localTracks) {
    const LocalMatchIndex index(localTracks);
    QList<Track> matched;
    matched.reserve(tracks.size());
    for (const YtmTrack& track : tracks)
        matched.append(matchYtmTrack(track, index));
    return matched;
}

QList<Track> feedTracks(const QList<YtmTrack>& tracks) {
    QList<Track> feed;
    for (const YtmTrack& ytm : tracks) {
        if (!ytm.videoId || !ytm.streamUrl)
            continue;
        Track track;
        track.id = QStringLiteral("ytmusic:") + *ytm.videoId;
        track.title = ytm.title;
        track.artist = ytm.artist;
        if (ytm.album) {
            track.album = ytm.album->title;
            track.albumId = ytm.album->id;
        }
        track.artists = ytm.artists;
        track.durationSeconds = ytm.durationSeconds;
        track.coverUrl = ytm.coverUrl;
        track.streamUrl = ytm.streamUrl;
        track.source = QStringLiteral("ytmusic");
        feed.append(track);
    }
    return feed;
}

} // namespace zefo
