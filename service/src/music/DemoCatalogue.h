#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace music {

enum class LyricsKind { None, Synced, Plain, Instrumental };

struct CatalogueArtist {
    QString id;
    QString name;
};

struct CatalogueAlbum {
    QString id;
    QString title;
    QString artistId;
    QString artist;
    int year = 0;
};

struct CatalogueTrack {
    QString id;
    QString title;
    QString artist; // display text; several performers joined by ", "
    QString artistId;
    QString albumId;
    QString album;
    int duration = 0;
    bool playable = true;
    LyricsKind lyrics = LyricsKind::None;
    QString mood;     // energetic, happy, calm, sad, focus
    QString language; // "ru" or "en"
};

struct CataloguePlaylist {
    QString id;
    QString title;
    QString description;
    bool featured = false; // shown to everyone in the overview feed
    QString ownerEmail;    // empty for the service's own playlists
    QStringList trackIds;
};

struct Catalogue {
    QList<CatalogueArtist> artists;
    QList<CatalogueAlbum> albums;
    QList<CatalogueTrack> tracks;
    QList<CataloguePlaylist> playlists;
};

// The hand-written demo catalogue: eight artists, one album each, a few dozen tracks (some
// without a stream), lyrics of every kind, featured and personal playlists. Always the same.
const Catalogue& demoCatalogue();

// `count` further generated tracks ("archive" artists and albums) for the large-library seed.
Catalogue generatedCatalogue(int count);

} // namespace music
