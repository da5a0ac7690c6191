#pragma once

#include "records/Track.h"

#include <QList>
#include <QString>
#include <utility>

// A track for a test, with the fields the test cares about said where it is made:
//   track("t1")                           "Title t1" by "Artist t1", 180 s, https://s/t1
//   track("t1").title("Song").seconds(200).noStream()
// It converts to a zefo::Track wherever one is expected.
class TrackBuilder {
public:
    explicit TrackBuilder(const QString& id) {
        track_.id = id;
        track_.title = QStringLiteral("Title ") + id;
        track_.artist = QStringLiteral("Artist ") + id;
        track_.durationSeconds = 180;
        track_.streamUrl = QStringLiteral("https://s/") + id;
    }

    TrackBuilder& title(const QString& title) {
        track_.title = title;
        return *this;
    }
    TrackBuilder& artist(const QString& artist) {
        track_.artist = artist;
        return *this;
    }
    TrackBuilder& album(const QString& album) {
        track_.album = album;
        return *this;
    }
    TrackBuilder& albumId(const QString& albumId) {
        track_.albumId = albumId;
        return *this;
    }
    TrackBuilder& artists(QList<zefo::ArtistRef> artists) {
        track_.artists = std::move(artists);
        return *this;
    }
    TrackBuilder& seconds(double seconds) {
        track_.durationSeconds = seconds;
        return *this;
    }
    TrackBuilder& cover(const QString& url) {
        track_.coverUrl = url;
        return *this;
    }
    TrackBuilder& stream(const QString& url) {
        track_.streamUrl = url;
        return *this;
    }
    // A track that cannot be started.
    TrackBuilder& noStream() {
        track_.streamUrl.reset();
        return *this;
    }
    TrackBuilder& source(const QString& source) {
        track_.source = source;
        return *this;
    }

    operator zefo::Track() const { return track_; }

private:
    zefo::Track track_;
};

inline TrackBuilder track(const QString& id) {
    return TrackBuilder(id);
}

// Tracks by id, separated by spaces; an id ending in "-" has no stream link: "a b- c".
inline QList<zefo::Track> tracks(const QString& ids) {
    QList<zefo::Track> list;
    for (const QString& word : ids.split(u' ', Qt::SkipEmptyParts)) {
        TrackBuilder built(QString(word).remove(u'-'));
        if (word.endsWith(u'-'))
            built.noStream();
        list << built;
    }
    return list;
}

// `count` tracks "t<first>", "t<first + 1>", …
inline QList<zefo::Track> numberedTracks(int count, int first = 0) {
    QList<zefo::Track> list;
    for (int i = first; i < first + count; ++i)
        list << track(QStringLiteral("t%1").arg(i));
    return list;
}
