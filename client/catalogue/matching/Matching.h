#pragma once

#include "records/YtmRecords.h"

#include <QHash>

namespace zefo {

// Playable catalogue tracks by identity key; for a shared key the later track wins.
class LocalMatchIndex {
public:
    LocalMatchIndex() = default;
    explicit LocalMatchIndex(const QList<Track>& tracks);

    const Track* find(const QString& key) const;
    qsizetype size() const { return byKey_.size(); }

private:
    QList<Track> tracks_;
    QHash<QString, qsizetype> byKey_;
};

// The Track for a YouTube Music result: the matching catalogue track's id and stream when
// there is one, its own otherwise; never a source.
Track matchYtmTrack(const YtmTrack& track, const LocalMatchIndex& index);
QList<Track> matchYtmTracks(const QList<YtmTrack>& tracks, const QList<Track>& localTracks);

// Feed tracks: only results with both a video id and a stream, as "ytmusic:" tracks.
QList<Track> feedTracks(const QList<YtmTrack>& tracks);

} // namespace zefo
