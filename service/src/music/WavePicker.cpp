/*
 * Ranks the YouTube Music catalogue for one listener and cuts the ranking to the asked size.
 * Tracks that break a hard rule (no video id, wrong language, excluded or disliked) are dropped;
 * the rest get a tier and a score, are sorted, and are then spread out by artist. The seed drives
 * the random part, so an equal ask over the same catalogue gives an equal answer.
 */
#include "music/WavePicker.h"

#include "music/IdentityKey.h"
#include "music/Seed.h"
#include "music/YtCatalogue.h"

#include <algorithm>

namespace music {

namespace {

// The catalogue id of the playable demo track each YouTube Music track stands for, if any.
const QHash<int, QString>& localTwins() {
    // Built on the first call and kept for the life of the process. The keys are positions in the
    // catalogue's track list, so they hold only while that order does. When two playable tracks
    // share an identity key, the later one wins.
    static const QHash<int, QString> twins = [] {
        QHash<QString, QString> byKey;
        for (const CatalogueTrack& track : demoCatalogue().tracks) {
            if (track.playable)
                byKey.insert(identityKey(track.title, track.artist), track.id);
        }
        QHash<int, QString> map;
        const YtCatalogue& yt = YtCatalogue::instance();
        for (int i = 0; i < yt.tracks().size(); ++i) {
            const YtTrack& t = yt.tracks()[i];
            const QString key = identityKey(t.title, yt.artistText(t.artistIds));
            if (byKey.contains(key))
                map.insert(i, byKey.value(key));
        }
        return map;
    }();
    return twins;
}

bool languageFits(const QString& wanted, const QString& language) {
    if (wanted == QLatin1String("russian"))
        return language == QLatin1String("ru");
    if (wanted == QLatin1String("foreign"))
        return language != QLatin1String("ru");
    return true;
}

struct Candidate {
    int index = 0;
    int tier = 0;
    double score = 0;
    QString artist;
};

} // namespace

QString firstArtistKey(const QString& artist) {
    return identityKey(QString(), artist).section(QLatin1Char('|'), 0, 0);
}

QList<int> pickWave(const WaveAsk& ask) {
    const YtCatalogue& yt = YtCatalogue::instance();
    SeededRandom random(ask.seed);
    QList<Candidate> candidates;
    for (int i = 0; i < yt.tracks().size(); ++i) {
        const YtTrack& track = yt.tracks()[i];
        const QString id = QStringLiteral("ytmusic:") + track.videoId;
        // A track may have been queued or disliked under its demo catalogue id, so both ids are
        // tested below.
        const QString twin = localTwins().value(i);
        if (track.videoId.isEmpty() || !languageFits(ask.language, track.language) ||
            ask.exclude.contains(id) || ask.disliked.contains(id) ||
            (!twin.isEmpty() && (ask.exclude.contains(twin) || ask.disliked.contains(twin))))
            continue;
        Candidate c;
        c.index = i;
        c.artist = firstArtistKey(yt.artistText(track.artistIds));
        const bool moodFits = ask.mood == QLatin1String("favorite") || track.mood == ask.mood;
        // Tier 0 fits the mood with a fresh artist, 1 fits with a recent one, 2 and 3 are the same
        // pair without the mood. A wrong mood thus weighs more than a repeated artist.
        c.tier = (moodFits ? 0 : 2) + (ask.recentArtists.contains(c.artist) ? 1 : 0);
        const double taste = ask.taste.value(c.artist);
        // The random part lies in [0, 3). Under "favorite" a taste of 2 scores 3 to 6, never below
        // a neutral artist; under another mood it scores 1 to 4, so the two can swap places.
        c.score = (ask.mood == QLatin1String("favorite") ? 1.5 : 0.5) * taste + random.unit() * 3;
        candidates << c;
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.tier != b.tier ? a.tier < b.tier : a.score > b.score;
    });

    // Tier by tier: first without an artist twice in a row or more than twice per batch, then
    // the rest of the tier.
    QList<int> picked;
    QHash<QString, int> perArtist;
    QString last;
    QList<bool> used(candidates.size(), false);
    for (qsizetype begin = 0; begin < candidates.size() && picked.size() < ask.limit;) {
        qsizetype end = begin;
        while (end < candidates.size() && candidates[end].tier == candidates[begin].tier)
            ++end;
        for (qsizetype i = begin; i < end && picked.size() < ask.limit; ++i) {
            const Candidate& c = candidates[i];
            if (c.artist == last || perArtist.value(c.artist) >= 2)
                continue;
            used[i] = true;
            picked << c.index;
            perArtist[c.artist] += 1;
            last = c.artist;
        }
        // Tracks skipped above are added in score order with no artist limits, before a lower tier
        // is touched. Artists A, A, B, A in one tier come out as first, third, fourth, then
        // second.
        for (qsizetype i = begin; i < end && picked.size() < ask.limit; ++i) {
            if (!used[i])
                picked << candidates[i].index;
        }
        begin = end;
    }
    return picked;
}

} // namespace music
