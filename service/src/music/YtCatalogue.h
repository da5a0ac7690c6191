#pragma once

#include "music/DemoCatalogue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace music {

struct YtArtist {
    QString browseId;
    QString name;
    QString description;
    QString language;
    QStringList tags;
};

struct YtAlbum {
    QString browseId;
    QString title;
    QStringList artistIds;
    QString year;
    bool single = false;
    QList<int> trackIndexes; // into YtCatalogue::tracks()
};

struct YtTrack {
    QString videoId; // empty for the few tracks YouTube Music lists without one
    QString title;
    QStringList artistIds;
    QString albumId;
    int duration = 0;
    QString mood;
    QString language;
    LyricsKind lyrics = LyricsKind::None;
    QStringList tags;
};

// The simulated YouTube Music catalogue the service fronts: the demo catalogue's artists with
// their songs (titles decorated the way YouTube Music lists them, so identity keys still match)
// and a dozen artists found only there. Built once, the same in every run.
class YtCatalogue {
public:
    static const YtCatalogue& instance();

    const QList<YtArtist>& artists() const { return m_artists; }
    const QList<YtAlbum>& albums() const { return m_albums; }
    const QList<YtTrack>& tracks() const { return m_tracks; }

    const YtArtist* artist(const QString& browseId) const;
    const YtAlbum* album(const QString& browseId) const;
    const YtTrack* track(const QString& videoId) const;

    // "A, B": the performers of a track or album as one text.
    QString artistText(const QStringList& artistIds) const;

    // Results ordered by how many words of the query they contain; nothing for no word.
    QList<int> searchTracks(const QString& query, int limit) const;
    QList<int> searchArtists(const QString& query, int limit) const;
    QList<int> searchAlbums(const QString& query, int limit) const;

private:
    YtCatalogue();
    void addArtist(YtArtist artist);
    int addTrack(YtTrack track);

    QList<YtArtist> m_artists;
    QList<YtAlbum> m_albums;
    QList<YtTrack> m_tracks;
    QHash<QString, int> m_artistIndex;
    QHash<QString, int> m_albumIndex;
    QHash<QString, int> m_trackIndex;
};

} // namespace music
