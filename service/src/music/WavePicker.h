#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace music {

// What the wave knows when it picks the next tracks for a listener.
struct WaveAsk {
    QString language = QStringLiteral("any");  // any, russian, foreign
    QString mood = QStringLiteral("favorite"); // favorite, energetic, happy, calm, sad, focus
    QSet<QString> exclude;       // track ids already queued ("ytmusic:<video id>" or catalogue ids)
    QSet<QString> recentArtists; // normalised first artists of the last queued tracks
    QHash<QString, int> taste;   // normalised first artist → how much the listener likes them
    QSet<QString> disliked;      // track ids the listener turned down
    QString seed;                // varies the order between asks
    int limit = 15;
};

// Indexes into YtCatalogue::tracks() of playable tracks (with a video id), best first: the
// language always holds; the mood holds while enough tracks have it; recently queued artists
// and, within the batch, repeats of one artist come last.
QList<int> pickWave(const WaveAsk& ask);

// The normalised first artist of a performer text (the artist half of the identity key).
QString firstArtistKey(const QString& artist);

} // namespace music
