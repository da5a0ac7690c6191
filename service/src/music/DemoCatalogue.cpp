/*
 * Builds two in-memory catalogues: a small one from the hand-written sheets below and one of any
 * requested size from word lists. For the first, buildDemo numbers artists, albums and tracks
 * while it walks the sheets, then picks playlist members from the finished track list;
 * demoCatalogue keeps that result for later calls. For the second, generatedCatalogue opens an
 * artist and an album whenever the track index reaches a new block. Much of a track follows from
 * its number, so the order of the sheets and titles matters.
 */
#include "music/DemoCatalogue.h"

#include "music/Seed.h"

#include <array>
#include <functional>

namespace music {

namespace {

// One artist with one album; mood and language are copied to each of its tracks. Strings are
// UTF-8, so text that may hold Cyrillic must go through QString::fromUtf8, while the ASCII mood
// and language codes can use QLatin1String.
struct AlbumSheet {
    const char* artist;
    const char* language;
    const char* mood;
    const char* album;
    int year;
    std::array<const char*, 6> titles; // nullptr ends the list early
};

// clang-format off
const std::array<AlbumSheet, 8> kSheets{{
    {"Lantern Hall", "en", "calm", "Night Signals", 2021,
     {"Night Drive", "Harbour Lights", "Slow Satellites", "Static Bloom", "Last Ferry Home", nullptr}},
    {"Mira Vale", "en", "sad", "Glass Garden", 2022,
     {"Paper Crowns", "Glass Garden", "Sunday Static", "Quiet Rooms", "Blue Hour", nullptr}},
    {"Orbit Lane", "en", "happy", "Don't Wait Up", 2011,
     {"Don't Wait Up", "Tin Roof Rain", "Gravity Letters", "Carousel", "Long Way Round", nullptr}},
    {"Северный Ветер", "ru", "calm", "Зимний свет", 2020,
     {"Зимний свет", "Полярная ночь", "Над городом", "Тихая гавань", "Последний трамвай", nullptr}},
    {"Velvet Static", "en", "energetic", "Pulse Theory", 2023,
     {"Pulse Theory", "Neon Tides", "Overdrive", "Circuit Heart", "Run the Lights", nullptr}},
    {"Нина Огнева", "ru", "sad", "Огни", 2019,
     {"Огни", "Письмо", "Река", "Белые ночи", nullptr, nullptr}},
    {"Paper Moons", "en", "focus", "Lo-Fi Letters", 2024,
     {"Rainy Desk", "Coffee at Noon", "Library Hours", "Soft Focus", "Window Seat", nullptr}},
    {"Kite Republic", "en", "energetic", "Festival Season", 2018,
     {"Festival Season", "Jump Start", "Sunburn", "Confetti", nullptr, nullptr}},
}};
// clang-format on

QString numbered(const char* prefix, int number, int width) {
    // Pads with zeros up to the width, so ("t", 7, 4) gives "t0007". A number with more digits is
    // not cut, it only makes the id longer.
    return QLatin1String(prefix) + QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

// The mood is tested first, so a "focus" track is instrumental whatever its number. Otherwise the
// kinds rotate by track number: 1 and 2 are synced, 3 plain, 4 none, 5 synced again.
LyricsKind lyricsFor(int index, const AlbumSheet& sheet) {
    if (QLatin1String(sheet.mood) == QLatin1String("focus"))
        return LyricsKind::Instrumental;
    switch (index % 5) {
    case 3:
        return LyricsKind::Plain;
    case 4:
        return LyricsKind::None;
    default:
        return LyricsKind::Synced;
    }
}

QStringList idsWhere(const Catalogue& catalogue,
                     const std::function<bool(const CatalogueTrack&)>& keep) {
    // Keeps catalogue order, and sees only the tracks added so far, so playlists must be made
    // after the track loop.
    QStringList ids;
    for (const CatalogueTrack& track : catalogue.tracks) {
        if (keep(track))
            ids << track.id;
    }
    return ids;
}

Catalogue buildDemo() {
    Catalogue catalogue;
    // Runs on across albums instead of restarting. A title inserted in an early sheet shifts every
    // later id, and with it the duration, playability and lyrics kind of those tracks, as well as
    // what the fixed ids in the playlists below point to.
    int trackNumber = 0;
    for (int a = 0; a < int(kSheets.size()); ++a) {
        const AlbumSheet& sheet = kSheets[size_t(a)];
        const CatalogueArtist artist{numbered("ar", a + 1, 2), QString::fromUtf8(sheet.artist)};
        const CatalogueAlbum album{numbered("al", a + 1, 2), QString::fromUtf8(sheet.album),
                                   artist.id, artist.name, sheet.year};
        catalogue.artists << artist;
        catalogue.albums << album;
        for (const char* title : sheet.titles) {
            if (!title)
                break;
            ++trackNumber;
            CatalogueTrack track;
            track.id = numbered("t", trackNumber, 4);
            track.title = QString::fromUtf8(title);
            track.artist = artist.name;
            track.artistId = artist.id;
            track.albumId = album.id;
            track.album = album.title;
            // Seeded by the id alone, so the duration does not depend on how many draws other
            // tracks made.
            track.duration = SeededRandom(track.id).between(125, 235);
            // Leaves tracks 4, 13, 22 and 31 of the 38 without playback. Track 4 also has no
            // lyrics, since 4 % 5 is 4.
            track.playable = trackNumber % 9 != 4;
            track.lyrics = lyricsFor(trackNumber, sheet);
            track.mood = QLatin1String(sheet.mood);
            track.language = QLatin1String(sheet.language);
            catalogue.tracks << track;
        }
    }
    // A duet credited to two artists.
    catalogue.tracks[0].artist = QStringLiteral("Lantern Hall, Mira Vale");

    // Appends in call order. The id and owner must be plain ASCII because they are read as
    // Latin-1; title and description may be any UTF-8.
    auto playlist = [&](const char* id, const char* title, const char* description, bool featured,
                        const char* owner, QStringList ids) {
        catalogue.playlists << CataloguePlaylist{
            QLatin1String(id), QString::fromUtf8(title), QString::fromUtf8(description),
            featured,          QLatin1String(owner),     std::move(ids)};
    };
    playlist("pl01", "Morning Mix", "Bright tracks to start the day", true, "",
             idsWhere(catalogue, [](const CatalogueTrack& t) {
                 return t.mood == QLatin1String("happy") || t.mood == QLatin1String("energetic");
             }));
    playlist("pl02", "Late Night", "Slow and quiet, for after midnight", true, "",
             idsWhere(catalogue,
                      [](const CatalogueTrack& t) { return t.mood == QLatin1String("calm"); }));
    playlist("pl03", "Русский вечер", "Песни на русском", true, "",
             idsWhere(catalogue,
                      [](const CatalogueTrack& t) { return t.language == QLatin1String("ru"); }));
    // Fixed ids in a deliberate order that is not the catalogue's. Two of them, t0031 and t0004,
    // are unplayable by the rule above, so this playlist mixes playable and unplayable tracks.
    playlist("pl04", "Road Trip", "Windows down", false, "listener@zefo.test",
             {QStringLiteral("t0001"), QStringLiteral("t0011"), QStringLiteral("t0021"),
              QStringLiteral("t0031"), QStringLiteral("t0012"), QStringLiteral("t0004")});
    playlist("pl05", "Focus Time", "", false, "listener@zefo.test",
             idsWhere(catalogue,
                      [](const CatalogueTrack& t) { return t.mood == QLatin1String("focus"); }));
    playlist("pl06", "Empty for now", "Nothing here yet", false, "listener@zefo.test", {});
    playlist("pl07", "Admin Picks", "", false, "admin@zefo.test",
             {QStringLiteral("t0002"), QStringLiteral("t0020")});
    return catalogue;
}

} // namespace

const Catalogue& demoCatalogue() {
    // Built on the first call; C++ makes that initialisation happen once even when threads race.
    // The returned reference stays valid until static objects are destroyed at exit.
    static const Catalogue catalogue = buildDemo();
    return catalogue;
}

Catalogue generatedCatalogue(int count) {
    static const std::array<const char*, 16> adjectives{
        "Electric", "Silver",  "Hidden", "Paper", "Golden",  "Midnight", "Northern", "Broken",
        "Velvet",   "Crystal", "Wild",   "Quiet", "Endless", "Faded",    "Burning",  "Hollow"};
    static const std::array<const char*, 16> nouns{
        "Skyline", "Rivers",  "Signals", "Summer",  "Echoes",   "Streets", "Hearts", "Lights",
        "Waves",   "Gardens", "Engines", "Letters", "Horizons", "Mirrors", "Tides",  "Fires"};
    static const std::array<const char*, 5> moods{"energetic", "happy", "calm", "sad", "focus"};
    constexpr int kTracksPerAlbum = 10;
    constexpr int kAlbumsPerArtist = 5;

    Catalogue catalogue;
    // Blocks nest as 10 tracks to an album and 5 albums to an artist, so an artist spans 50
    // tracks. Index 57 has albumIndex 5 and artistIndex 1: track g000058 on album gal00006 by
    // gar0002. A count of zero or less gives an empty catalogue, and the last album may be partly
    // filled.
    for (int i = 0; i < count; ++i) {
        const int albumIndex = i / kTracksPerAlbum;
        const int artistIndex = albumIndex / kAlbumsPerArtist;
        // A fresh generator per track makes its draws independent of count and of earlier tracks.
        // Widening to quint64 before multiplying avoids int overflow, which would start past an
        // index of about 271,000.
        SeededRandom random(quint64(i) * 7919 + 17);
        if (i % kTracksPerAlbum == 0) {
            if (albumIndex % kAlbumsPerArtist == 0) {
                catalogue.artists << CatalogueArtist{
                    numbered("gar", artistIndex + 1, 4),
                    QStringLiteral("Archive %1 %2")
                        .arg(QLatin1String(nouns[size_t(artistIndex % 16)]))
                        .arg(artistIndex + 1)};
            }
            // The adjective changes with each album and the noun every 16 albums, so word pairs
            // repeat after 256; the volume number keeps titles distinct. Album index 17 becomes
            // "Silver Rivers, Vol. 18" of 2007. Years cycle through 1990 to 2024.
            catalogue.albums << CatalogueAlbum{
                numbered("gal", albumIndex + 1, 5),
                QStringLiteral("%1 %2, Vol. %3")
                    .arg(QLatin1String(adjectives[size_t(albumIndex % 16)]),
                         QLatin1String(nouns[size_t((albumIndex / 16) % 16)]))
                    .arg(albumIndex + 1),
                catalogue.artists.last().id, catalogue.artists.last().name, 1990 + albumIndex % 35};
        }
        CatalogueTrack track;
        track.id = numbered("g", i + 1, 6);
        track.title =
            QStringLiteral("%1 %2 No. %3")
                .arg(QLatin1String(random.pick(adjectives)), QLatin1String(random.pick(nouns)))
                .arg(i + 1);
        // last() is valid here because index 0 has already opened an artist and an album. The
        // artist must be appended before its album, which reads the artist's id and name the same
        // way.
        track.artist = catalogue.artists.last().name;
        track.artistId = catalogue.artists.last().id;
        track.albumId = catalogue.albums.last().id;
        track.album = catalogue.albums.last().title;
        track.duration = random.between(120, 240);
        track.playable = true;
        track.lyrics = LyricsKind::None;
        track.mood = QLatin1String(random.pick(moods));
        track.language = QStringLiteral("en");
        catalogue.tracks << track;
    }
    return catalogue;
}

} // namespace music
