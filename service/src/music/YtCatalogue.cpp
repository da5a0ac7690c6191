/*
 * Builds a simulated catalogue in memory, entirely from fixed tables and text-seeded random
 * numbers, then answers lookups and word searches on it. The constructor runs in three passes: the
 * demo catalogue's artists and albums, the artists in kOnlyHere, then one album without video ids.
 * Artists, albums and tracks live in lists, with a hash from id to list position beside each;
 * albums refer to tracks by position and to artists by id. The lists must therefore only be
 * appended to, never reordered. Searches return positions in these lists, best match first.
 */
#include "music/YtCatalogue.h"

#include "music/IdentityKey.h"
#include "music/Seed.h"

#include <algorithm>
#include <array>

namespace music {

namespace {

// Derives an id of the given length from the seed text alone, so the same seed gives the same id
// wherever it is computed. The constructor relies on this to refer to an artist by name before
// that artist has been added.
QString randomId(const QString& seed, int length) {
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // The bound 64 matches the alphabet: 26 capitals, 26 small letters, 10 digits and two signs.
    // Change both together, or some characters are never picked or the index runs past the
    // letters.
    SeededRandom random(seed);
    QString id;
    for (int i = 0; i < length; ++i)
        id += QLatin1Char(alphabet[random.below(64)]);
    return id;
}

// One row of the table from which the constructor invents an artist. The text is UTF-8, since some
// names, tags and descriptions are Cyrillic, and has to be read with QString::fromUtf8.
struct OnlyHereSheet {
    const char* name;
    const char* language;
    const char* mood;
    // Separated by single spaces; the constructor splits here and stores each word as its own tag,
    // which makes it searchable.
    const char* tags;
    const char* description;
    // Year of the album; the single is dated one year later. From 2024 on the artist also gets the
    // tag "new".
    int year;
};

// clang-format off
const std::array<OnlyHereSheet, 12> kOnlyHere{{
    {"Neon Harbor", "en", "energetic", "synthwave dance party hits", "Synthwave duo from a port city that never sleeps.", 2024},
    {"Juniper Fox", "en", "happy", "indie alternative pop", "Indie pop with handclaps and hooks.", 2023},
    {"MC Tectonic", "en", "energetic", "rap hip hop classic 90s", "Boom-bap storyteller with a vinyl habit.", 1996},
    {"Lumen Drift", "en", "focus", "lofi beats focus study chill", "Lo-fi beats for long evenings.", 2024},
    {"Saffron Avenue", "en", "happy", "pop hits global top", "Chart pop with a sunny streak.", 2025},
    {"Velour Kids", "en", "energetic", "dance party hits club", "Club anthems and late-night remixes.", 2022},
    {"Static Orchard", "en", "sad", "indie alternative rock", "Guitar-heavy alternative from the suburbs.", 2019},
    {"Brass Comet", "en", "happy", "2000s pop nostalgia hits", "The sound of every 2000s school disco.", 2004},
    {"Hollow Pines", "en", "sad", "acoustic folk mood vibe", "Quiet acoustic songs about leaving.", 2021},
    {"Golden Relay", "en", "energetic", "workout gym running", "High-tempo tracks for the gym.", 2023},
    {"Лесная Почта", "ru", "calm", "инди indie russian", "Инди-группа из маленького города.", 2022},
    {"Бетон и Мята", "ru", "energetic", "рэп rap hip hop russian", "Рэп о большом городе.", 2024},
}};
// clang-format on

const std::array<const char*, 16> kAdjectives{
    "Electric", "Silver",  "Hidden", "Paper", "Golden",  "Midnight", "Northern", "Broken",
    "Velvet",   "Crystal", "Wild",   "Quiet", "Endless", "Faded",    "Burning",  "Hollow"};
// These words and kAdjectives are read as Latin-1 in inventTitle, so they have to stay within that
// character set.
const std::array<const char*, 16> kNouns{
    "Skyline", "Rivers",  "Signals", "Summer",  "Echoes",   "Streets", "Hearts", "Lights",
    "Waves",   "Gardens", "Engines", "Letters", "Horizons", "Mirrors", "Tides",  "Fires"};
// The endings are masculine, as are all nouns in kRuNouns, so any pair agrees grammatically. A
// feminine or neuter noun added there would break that.
const std::array<const char*, 8> kRuAdjectives{"Тёплый",    "Синий", "Ночной", "Далёкий",
                                               "Последний", "Белый", "Тихий",  "Северный"};
const std::array<const char*, 8> kRuNouns{"город", "ветер", "берег", "свет",
                                          "дождь", "сон",   "поезд", "огонь"};

// Takes two picks from the caller's generator, one per word, which moves on everything drawn after
// it. Any language other than "ru" gets an English title.
QString inventTitle(SeededRandom& random, const QString& language) {
    if (language == QLatin1String("ru")) {
        return QString::fromUtf8(random.pick(kRuAdjectives)) + QLatin1Char(' ') +
               QString::fromUtf8(random.pick(kRuNouns));
    }
    return QLatin1String(random.pick(kAdjectives)) + QLatin1Char(' ') +
           QLatin1String(random.pick(kNouns));
}

// Outside "focus", rolls 0 to 5 give synced lyrics, 6 and 7 plain ones, 8 and 9 none. For "focus"
// it returns before rolling, so nothing is drawn from the generator.
LyricsKind inventLyrics(SeededRandom& random, const QString& mood) {
    if (mood == QLatin1String("focus"))
        return LyricsKind::Instrumental;
    const int roll = random.below(10);
    return roll < 6 ? LyricsKind::Synced : roll < 8 ? LyricsKind::Plain : LyricsKind::None;
}

// Queries and catalogue text both pass through here, so they are normalised the same way before
// their words are compared.
QStringList wordsOf(const QString& text) {
    return normaliseText(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Counts the query words that occur in the item, not the occurrences: a word found three times
// still adds one. A word typed twice in the query adds two.
int score(const QStringList& queryWords, const QStringList& words) {
    int hits = 0;
    for (const QString& wanted : queryWords) {
        const bool found = std::any_of(words.begin(), words.end(), [&](const QString& word) {
            // A prefix is enough from two characters on, so results appear while a word is being
            // typed. A single character must equal a whole word: against "neon harbor", the query
            // "neo h" scores 1, because "h" alone matches nothing.
            return word == wanted || (wanted.size() >= 2 && word.startsWith(wanted));
        });
        hits += found ? 1 : 0;
    }
    return hits;
}

// Shared core of the three searches: scores items 0 to count - 1 by the words that wordsOfItem
// returns for each and gives back at most limit positions. The words are computed again on each
// call, so the cost grows with the catalogue.
template <typename WordsOf>
QList<int> rank(const QString& query, int limit, int count, WordsOf wordsOfItem) {
    const QStringList queryWords = wordsOf(query);
    QList<std::pair<int, int>> scored; // (score, index)
    if (queryWords.isEmpty())
        return {};
    for (int i = 0; i < count; ++i) {
        const int s = score(queryWords, wordsOfItem(i));
        // Items without a single hit are dropped instead of filling up the list.
        if (s > 0)
            scored.append({s, i});
    }
    // The stable sort keeps items of equal score in catalogue order, so the same query gives the
    // same order each time.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<int> result;
    for (const auto& entry : scored) {
        if (result.size() >= limit)
            break;
        result << entry.second;
    }
    return result;
}

// The next demo artist (after album `a`'s) who sings in the same language: guest on a track.
QString featuredPartner(const Catalogue& demo, qsizetype a) {
    // Demo artists carry no language of their own here, so it is read from the first track filed
    // under the artist; an artist without tracks yields an empty string.
    auto languageOf = [&demo](const QString& artistId) {
        for (const CatalogueTrack& track : demo.tracks) {
            if (track.artistId == artistId)
                return track.language;
        }
        return QString();
    };
    const QString language = languageOf(demo.albums[a].artistId);
    for (qsizetype step = 1; step < demo.artists.size(); ++step) {
        // The modulo wraps the search past the end of the list: with five artists and a = 4, step
        // 1 looks at position 0.
        const CatalogueArtist& next = demo.artists[(a + step) % demo.artists.size()];
        if (languageOf(next.id) == language)
            return next.name;
    }
    // Reached when no other artist shares the language; the following one is then taken regardless
    // of language.
    return demo.artists[(a + 1) % demo.artists.size()].name;
}

} // namespace

// Built on the first call, which C++ makes safe even when several threads arrive at once. As the
// object is const afterwards, pointers and references into its lists stay valid for the rest of
// the run.
const YtCatalogue& YtCatalogue::instance() {
    static const YtCatalogue catalogue;
    return catalogue;
}

void YtCatalogue::addArtist(YtArtist artist) {
    // The position is taken before the append, when the list size is still the index of the new
    // entry. The id must also be read before the artist is moved from.
    m_artistIndex.insert(artist.browseId, int(m_artists.size()));
    m_artists << std::move(artist);
}

int YtCatalogue::addTrack(YtTrack track) {
    const int index = int(m_tracks.size());
    // Tracks without a video id stay out of the hash, where they would all share the empty key.
    // They are reachable only through the returned index, which the caller stores in the album.
    if (!track.videoId.isEmpty())
        m_trackIndex.insert(track.videoId, index);
    m_tracks << std::move(track);
    return index;
}

YtCatalogue::YtCatalogue() {
    const Catalogue& demo = demoCatalogue();
    // The prefixes "artist:", "album:" and "video:" keep the seeds apart, so an artist and a track
    // with the same text do not get the same random part.
    auto browseIdFor = [](const QString& name) {
        return QStringLiteral("UC") + randomId(QStringLiteral("artist:") + name, 22);
    };
    auto albumIdFor = [](const QString& title, const QString& artist) {
        return QStringLiteral("MPREb_") + randomId(QStringLiteral("album:") + artist + title, 11);
    };

    // The demo catalogue's artists, as YouTube Music knows them.
    for (const CatalogueArtist& local : demo.artists) {
        YtArtist artist{browseIdFor(local.name), local.name, {}, {}, {}};
        for (const CatalogueTrack& track : demo.tracks) {
            // There is no break, so the artist ends up with the language and mood of the last
            // matching track; the mood becomes the only tag.
            if (track.artistId == local.id) {
                artist.language = track.language;
                artist.tags = QStringList{track.mood};
            }
        }
        artist.description = QStringLiteral("%1 on YouTube Music.").arg(local.name);
        addArtist(artist);
    }
    for (int a = 0; a < int(demo.albums.size()); ++a) {
        const CatalogueAlbum& local = demo.albums[a];
        // Recomputed from the name, which works because the pass above added the artists under ids
        // made the same way. That pass has to come first: the name lookups below read m_artists
        // through m_artistIndex.
        const QString artistId = browseIdFor(local.artist);
        const QString partnerId = browseIdFor(featuredPartner(demo, a));
        YtAlbum album{albumIdFor(local.title, local.artist), local.title, {artistId},
                      QString::number(local.year),           false,       {}};
        int n = 0;
        for (const CatalogueTrack& localTrack : demo.tracks) {
            if (localTrack.albumId != local.id)
                continue;
            // Counts the tracks of this album from 1 and decides the decoration below: tracks 1, 5
            // and 9 become radio edits, 3, 7 and 11 get a guest, the rest keep their title.
            ++n;
            YtTrack track;
            track.title = localTrack.title;
            track.artistIds = {artistId};
            // Several performers in the demo entry take precedence over the position in the album.
            // The track then gets both decorations, and the guest is the partner chosen above,
            // also recorded as second performer.
            if (localTrack.artist.contains(QLatin1Char(','))) {
                track.title += QStringLiteral(" (Radio Edit) [feat. %1]")
                                   .arg(m_artists[m_artistIndex.value(partnerId)].name);
                track.artistIds << partnerId;
            } else if (n % 4 == 1 && localTrack.title == QLatin1String("Don't Wait Up")) {
                track.title += QStringLiteral(" - Remastered 2011");
            } else if (n % 4 == 1) {
                track.title += QStringLiteral(" (Radio Edit)");
            } else if (n % 4 == 3) {
                track.title += QStringLiteral(" [feat. %1]")
                                   .arg(m_artists[m_artistIndex.value(partnerId)].name);
                track.artistIds << partnerId;
            }
            track.videoId = randomId(QStringLiteral("video:") + localTrack.id, 11);
            track.albumId = album.browseId;
            track.duration = localTrack.duration;
            track.mood = localTrack.mood;
            track.language = localTrack.language;
            track.lyrics = localTrack.lyrics;
            // The tag comes from the artist, while mood above is the track's own, so the two can
            // differ within one artist.
            track.tags = m_artists[m_artistIndex.value(artistId)].tags;
            album.trackIndexes << addTrack(track);
        }
        m_albumIndex.insert(album.browseId, int(m_albums.size()));
        m_albums << album;
    }

    // Artists found only on YouTube Music: an album of six and a single each.
    for (int a = 0; a < int(kOnlyHere.size()); ++a) {
        const OnlyHereSheet& sheet = kOnlyHere[size_t(a)];
        const QString name = QString::fromUtf8(sheet.name);
        YtArtist artist{browseIdFor(name), name, QString::fromUtf8(sheet.description),
                        QLatin1String(sheet.language),
                        QString::fromUtf8(sheet.tags).split(QLatin1Char(' '))};
        artist.tags << QLatin1String(sheet.mood);
        if (sheet.year >= 2024)
            artist.tags << QStringLiteral("new");
        addArtist(artist);
        // One generator serves both releases of an artist. Adding, removing or reordering a draw
        // changes the titles, durations and lyrics drawn after it for this artist, but not those
        // of other artists.
        SeededRandom random(QStringLiteral("only-here:") + name);
        for (int release = 0; release < 2; ++release) {
            const bool single = release == 1;
            const QString title = inventTitle(random, artist.language);
            YtAlbum album{albumIdFor(title, name),
                          title,
                          {artist.browseId},
                          QString::number(sheet.year + release),
                          single,
                          {}};
            const int count = single ? 1 : 6;
            for (int n = 0; n < count; ++n) {
                YtTrack track;
                // The first track bears the release title and draws nothing; for a single it is
                // the only track.
                track.title = n == 0 ? title : inventTitle(random, artist.language);
                track.artistIds = {artist.browseId};
                // The third album track features the artist of the next row if the language
                // matches. Row 9 gets no guest because row 10 is Russian, and the last row has no
                // successor. The guest may not be added yet, but the id depends only on the name.
                if (n == 2 && a + 1 < int(kOnlyHere.size()) &&
                    kOnlyHere[size_t(a + 1)].language == QLatin1String(sheet.language)) {
                    track.artistIds
                        << browseIdFor(QString::fromUtf8(kOnlyHere[size_t(a + 1)].name));
                }
                // Rows 0, 3, 6 and 9 have a sixth album track without a video id, so an otherwise
                // playable album contains an unplayable entry.
                const bool withoutVideo = !single && n == 5 && a % 3 == 0;
                track.videoId =
                    withoutVideo
                        ? QString()
                        : randomId(QStringLiteral("video:%1:%2:%3").arg(name).arg(release).arg(n),
                                   11);
                track.albumId = album.browseId;
                track.duration = random.between(130, 240);
                track.mood = QLatin1String(sheet.mood);
                track.language = artist.language;
                track.lyrics = inventLyrics(random, track.mood);
                track.tags = artist.tags;
                album.trackIndexes << addTrack(track);
            }
            m_albumIndex.insert(album.browseId, int(m_albums.size()));
            m_albums << album;
        }
    }

    // An early album that YouTube Music lists without any video id: nothing on it plays.
    const QString demosBy = QStringLiteral("Hollow Pines");
    const QString demosTitle = QStringLiteral("First Demos");
    // The artist id equals the one made from the "Hollow Pines" row, so this album joins that
    // artist's others.
    YtAlbum demos{albumIdFor(demosTitle, demosBy), demosTitle, {browseIdFor(demosBy)},
                  QStringLiteral("2017"),          false,      {}};
    for (const char* title : {"Paper Boats (Demo)", "Leaving Song (Demo)", "Winter Porch (Demo)"}) {
        YtTrack track;
        track.title = QString::fromLatin1(title);
        track.artistIds = demos.artistIds;
        track.albumId = demos.browseId;
        // The size is read before the track is appended, giving 150, 170 and 190 seconds.
        track.duration = 150 + 20 * int(demos.trackIndexes.size());
        track.mood = QStringLiteral("sad");
        track.language = QStringLiteral("en");
        demos.trackIndexes << addTrack(track);
    }
    m_albumIndex.insert(demos.browseId, int(m_albums.size()));
    m_albums << demos;
}

// Returns null for an unknown id, as do album() and track() below. The pointer refers into the
// list and is not the caller's to delete.
const YtArtist* YtCatalogue::artist(const QString& browseId) const {
    const auto it = m_artistIndex.constFind(browseId);
    return it == m_artistIndex.constEnd() ? nullptr : &m_artists[*it];
}

const YtAlbum* YtCatalogue::album(const QString& browseId) const {
    const auto it = m_albumIndex.constFind(browseId);
    return it == m_albumIndex.constEnd() ? nullptr : &m_albums[*it];
}

const YtTrack* YtCatalogue::track(const QString& videoId) const {
    const auto it = m_trackIndex.constFind(videoId);
    return it == m_trackIndex.constEnd() ? nullptr : &m_tracks[*it];
}

QString YtCatalogue::artistText(const QStringList& artistIds) const {
    QStringList names;
    for (const QString& id : artistIds) {
        // Ids without an artist are skipped, so the text may name fewer performers than there are
        // ids.
        if (const YtArtist* found = artist(id))
            names << found->name;
    }
    return names.join(QStringLiteral(", "));
}

// A track also matches through its performers, its album title and its tags, so "workout" finds
// songs whose titles never mention it.
QList<int> YtCatalogue::searchTracks(const QString& query, int limit) const {
    return rank(query, limit, int(m_tracks.size()), [this](int i) {
        const YtTrack& t = m_tracks[i];
        const YtAlbum* release = album(t.albumId);
        return wordsOf(t.title + QLatin1Char(' ') + artistText(t.artistIds) + QLatin1Char(' ') +
                       (release ? release->title : QString()) + QLatin1Char(' ') +
                       t.tags.join(QLatin1Char(' ')));
    });
}

QList<int> YtCatalogue::searchArtists(const QString& query, int limit) const {
    return rank(query, limit, int(m_artists.size()), [this](int i) {
        return wordsOf(m_artists[i].name + QLatin1Char(' ') +
                       m_artists[i].tags.join(QLatin1Char(' ')));
    });
}

QList<int> YtCatalogue::searchAlbums(const QString& query, int limit) const {
    return rank(query, limit, int(m_albums.size()), [this](int i) {
        const YtAlbum& a = m_albums[i];
        return wordsOf(a.title + QLatin1Char(' ') + artistText(a.artistIds));
    });
}

} // namespace music
