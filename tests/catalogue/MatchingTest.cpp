// Identity keys, name comparison, matching YouTube Music results against the catalogue, the
// feed mapping, performer links and the references made from page parameters.
#include "matching/Matching.h"
#include "links/PerformerLinks.h"
#include "matching/IdentityKey.h"
#include "resolve/References.h"

#include <QTest>

using namespace zefo;

namespace {

// The stream has no default, so each call must say whether the catalogue track is playable. The
// source is set to "local" so that a test can tell whether a match copies it.
Track local(const QString& id, const QString& title, const QString& artist,
            std::optional<QString> stream, std::optional<QString> cover = std::nullopt) {
    Track track;
    track.id = id;
    track.title = title;
    track.artist = artist;
    track.streamUrl = std::move(stream);
    track.coverUrl = std::move(cover);
    track.source = QStringLiteral("local");
    return track;
}

// Duration, album and credited artist are fixed, so tests can check that they are carried over.
// The credited artist stays Lantern Hall whatever the artist text says, so only the text varies
// between calls.
YtmTrack ytm(std::optional<QString> videoId, const QString& title, const QString& artist,
             std::optional<QString> cover = std::nullopt,
             std::optional<QString> stream = std::nullopt) {
    YtmTrack track;
    track.videoId = std::move(videoId);
    track.title = title;
    track.artist = artist;
    track.coverUrl = std::move(cover);
    track.streamUrl = std::move(stream);
    track.durationSeconds = 212;
    track.album = AlbumRef{QStringLiteral("MPREb_night"), QStringLiteral("Night Album")};
    track.artists = {ArtistRef{QStringLiteral("UC_lantern"), QStringLiteral("Lantern Hall")}};
    return track;
}

} // namespace

class MatchingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The key is written artist first, then a bar, then title, although the function takes the
    // title first. Each row pins one rule of the reduction.
    void identityKey_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("key");
        // Both kinds of bracket segment go with their contents, and only the first name of the
        // artist text is kept.
        QTest::addRow("brackets and featured artist")
            << "Night Drive (Radio Edit) [feat. Mira Vale]"
            << "Lantern Hall, Mira Vale"
            << "lantern hall|night drive";
        // Punctuation becomes a separator and runs of separators shrink to one space, so "Up -
        // Remastered" gives "up remastered". A suffix outside brackets stays part of the key.
        QTest::addRow("punctuation and numbers") << "Don't Wait Up - Remastered 2011"
                                                 << "Orbit Lane"
                                                 << "orbit lane|don t wait up remastered 2011";
        // The bar is written even when one side is empty, so a missing artist cannot be confused
        // with a missing title.
        QTest::addRow("empty artist") << "Song"
                                      << ""
                                      << "|song";
        QTest::addRow("title of punctuation only") << "?!…"
                                                   << "Orbit Lane"
                                                   << "orbit lane|";
        // For the key a bare comma ends the first artist. The performer links differ: there
        // "AC,DC" stays one name.
        QTest::addRow("first artist up to a bare comma") << "Song"
                                                         << "Orbit Lane,Mira Vale"
                                                         << "orbit lane|song";
        QTest::addRow("cyrillic lower-cased") << "ЗВЁЗДЫ (Live)"
                                              << "Кино, Виктор Цой"
                                              << "кино|звёзды";
        // Corner brackets count as plain punctuation, not as a bracket segment, so the word inside
        // them survives.
        QTest::addRow("japanese letters kept, punctuation dropped") << "夜に駆ける「Remix」"
                                                                    << "YOASOBI"
                                                                    << "yoasobi|夜に駆ける remix";
        // Full-width parentheses do not open a segment either, so "ｌｉｖｅ" remains. The key keeps
        // full-width letters distinct from ASCII ones, whereas namesEqual() folds them together.
        QTest::addRow("full-width letters lowered, not folded") << "ＡＢＣ（Ｌｉｖｅ）"
                                                                << "Ｏｒｂｉｔ"
                                                                << "ｏｒｂｉｔ|ａｂｃ ｌｉｖｅ";
        // The mark U+0301 is not a letter, so it turns into a separator and merges with the space
        // after it. The accent is lost, and the key differs from that of the precomposed spelling
        // in the next row.
        QTest::addRow("combining mark splits the word")
            << QString::fromUtf8("Cafe\u0301 Society") << "Orbit"
            << "orbit|cafe society";
        QTest::addRow("precomposed letter stays") << QString::fromUtf8("Café Society") << "Orbit"
                                                  << QString::fromUtf8("orbit|café society");
        // The line break keeps the parentheses from forming a segment, so they only act as
        // separators and all four words stay.
        QTest::addRow("bracket segment does not span lines") << "One (two\nthree) four"
                                                             << "A"
                                                             << "a|one two three four";
        // The order of removal decides the result. Taking parentheses first removes "(b] c)" and
        // leaves "[a ", hence "a"; taking square brackets first would remove "[a (b]" and leave
        // "c".
        QTest::addRow("shortest segment, parentheses before brackets") << "[a (b] c)"
                                                                       << "A"
                                                                       << "a|a";
        QTest::addRow("unclosed bracket kept as text") << "Song (live"
                                                       << "A"
                                                       << "a|song live";
        // The first character takes two UTF-16 units in a QString, so letters have to be
        // classified by code point, not by unit. The emoji is a symbol and drops out along with
        // the space before it.
        QTest::addRow("characters outside the basic plane")
            << QString::fromUtf8("𠮷野家 🎵") << "A" << QString::fromUtf8("a|𠮷野家");
        QTest::addRow("superscript digits are numbers") << "x² ½"
                                                        << "A"
                                                        << "a|x² ½";
        // Lower-casing has to come before the split into words: it yields "i" plus U+0307, and
        // that mark then separates "i" from "stanbul". In the other order the dot would stay in
        // the key.
        QTest::addRow("dotted capital I lowers to i and a combining dot")
            << QString::fromUtf8("İstanbul") << "A"
            << "a|i stanbul";
    }
    // Qt Test runs this once per row of identityKey_data(), pairing the two by name. The zefo::
    // prefix is required because the slot hides the free function of the same name.
    void identityKey() {
        QFETCH(QString, title);
        QFETCH(QString, artist);
        QFETCH(QString, key);
        QCOMPARE(zefo::identityKey(title, artist), key);
    }

    // This comparison folds more than the identity key does, since it normalises compatibility
    // forms, but it is stricter about punctuation.
    void namesEqual_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::addRow("case and spaces") << "  Orbit   Lane "
                                         << "orbit lane" << true;
        QTest::addRow("full-width folds under NFKC") << "Ｏｒｂｉｔ Ｌａｎｅ"
                                                     << "orbit lane" << true;
        // The left name ends in "e" plus a combining accent, the right one in a single letter.
        // Normalisation composes them to the same text, while the identity key keeps such
        // spellings apart.
        QTest::addRow("composed and decomposed")
            << QString::fromUtf8("Beyonce\u0301") << QString::fromUtf8("Beyoncé") << true;
        QTest::addRow("cyrillic case") << "КИНО"
                                       << "кино" << true;
        QTest::addRow("no-break space is a space")
            << QString::fromUtf8("Mira\u00a0Vale") << "mira vale" << true;
        QTest::addRow("different names") << "Orbit Lane"
                                         << "Orbit Lanes" << false;
        // The slash is compared as it stands, not turned into a space as it would be in a key.
        QTest::addRow("punctuation matters") << "AC/DC"
                                             << "AC DC" << false;
    }
    void namesEqual() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        QCOMPARE(zefo::namesEqual(a, b), equal);
    }

    void matchTakesCatalogueIdAndStreamKeepsOwnCover() {
        // The titles differ only by a bracket segment, so both tracks reduce to "lantern
        // hall|night drive" and compete for one key.
        const QList<Track> catalogue{
            local("c1", "Night Drive", "Lantern Hall", "http://s/c1", "http://cover/c1"),
            local("c2", "Night Drive (Live)", "Lantern Hall", "http://s/c2", "http://cover/c2")};
        // The first result brings its own cover and stream, the second neither, so the pair shows
        // which side wins and what fills a gap.
        const QList<Track> matched = matchYtmTracks(
            {ytm("abcdefghijk", "Night Drive [Radio Edit]", "Lantern Hall, Mira Vale",
                 "http://yt/cover", "http://yt/stream"),
             ytm("bcdefghijkl", "Night Drive", "Lantern Hall", std::nullopt, std::nullopt)},
            catalogue);
        QCOMPARE(matched.size(), 2);
        // Both share the key with c1 and c2; the later catalogue track wins.
        QCOMPARE(matched[0].id, QStringLiteral("c2"));
        QCOMPARE(matched[0].streamUrl, QStringLiteral("http://s/c2"));
        // The cover goes the other way from the stream: the result's own one wins, and c2's serves
        // only when the result has none, as matched[1] shows below.
        QCOMPARE(matched[0].coverUrl, QStringLiteral("http://yt/cover"));
        QCOMPARE(matched[0].album, QStringLiteral("Night Album"));
        QCOMPARE(matched[0].albumId, QStringLiteral("MPREb_night"));
        QCOMPARE(matched[0].durationSeconds, 212.0);
        // The matched track takes c2's id and stream but not its "local" source.
        QVERIFY(!matched[0].source);
        QCOMPARE(matched[1].coverUrl, QStringLiteral("http://cover/c2"));
    }

    void unplayableCatalogueTrackNeverMatches() {
        // The key would match, but a catalogue track without a stream is passed over. The result
        // therefore keeps its own stream and an id made from "ytmusic:" and its video id.
        const QList<Track> catalogue{local("c1", "Night Drive", "Lantern Hall", std::nullopt)};
        const Track track = matchYtmTracks({ytm("abcdefghijk", "Night Drive", "Lantern Hall",
                                                "http://yt/cover", "http://yt/stream")},
                                           catalogue)
                                .first();
        QCOMPARE(track.id, QStringLiteral("ytmusic:abcdefghijk"));
        QCOMPARE(track.streamUrl, QStringLiteral("http://yt/stream"));
        QCOMPARE(track.coverUrl, QStringLiteral("http://yt/cover"));
    }

    void resultWithoutVideoIdUsesIdentityKey() {
        const Track track =
            matchYtmTracks({ytm(std::nullopt, "Night Drive (Live)", "Lantern Hall")}, {}).first();
        // With no video id, the identity key follows the prefix instead. The "(Live)" segment is
        // gone from it, so differently bracketed versions share one id.
        QCOMPARE(track.id, QStringLiteral("ytmusic:lantern hall|night drive"));
        QVERIFY(!track.streamUrl);
        QCOMPARE(zefo::trackArtistLinks(track).first().address,
                 QStringLiteral("/artist?id=UC_lantern"));
        // Clearing the credited artists forces the link to be built from the artist text. No track
        // parameter is added, because the id holds an identity key rather than a video id.
        Track byName = track;
        byName.artists.reset();
        QCOMPARE(zefo::trackArtistLinks(byName).first().address,
                 QStringLiteral("/artist?name=Lantern+Hall"));
    }

    void feedKeepsOnlyPlayableResults() {
        // Only the first entry has both a video id and a stream. The second lacks the id and the
        // third the stream, and either gap is enough to drop a result.
        const QList<Track> feed =
            feedTracks({ytm("abcdefghijk", "A", "X", std::nullopt, "http://s/a"),
                        ytm(std::nullopt, "B", "X", std::nullopt, "http://s/b"),
                        ytm("cdefghijklm", "C", "X", std::nullopt, std::nullopt)});
        QCOMPARE(feed.size(), 1);
        QCOMPARE(feed[0].id, QStringLiteral("ytmusic:abcdefghijk"));
        // Feed tracks do carry a source, unlike those from matchYtmTracks().
        QCOMPARE(feed[0].source, QStringLiteral("ytmusic"));
        QCOMPARE(feed[0].album, QStringLiteral("Night Album"));
        QCOMPARE(feed[0].artists->size(), 1);
    }

    void trackArtistLinks_data() {
        QTest::addColumn<QString>("artistText");
        QTest::addColumn<QList<ArtistRef>>("artists");
        QTest::addColumn<QString>("trackId");
        QTest::addColumn<QStringList>("addresses");
        QTest::addRow("names from the artist text, with the video id")
            << "Orbit Lane, Mira Vale" << QList<ArtistRef>{} << "ytmusic:abcdefghijk"
            << QStringList{"/artist?name=Orbit+Lane&track=abcdefghijk",
                           "/artist?name=Mira+Vale&track=abcdefghijk"};
        QTest::addRow("catalogue id carries no track")
            << "Orbit Lane" << QList<ArtistRef>{} << "c1" << QStringList{"/artist?name=Orbit+Lane"};
        // The entries give two links. The first has an id; the second has neither id nor name and
        // takes the second name of the text, "Mira Vale"; the third has an empty name and no third
        // name to borrow, so it is left out despite its id.
        QTest::addRow("credited entries, a missing name taken by position")
            << "Orbit Lane, Mira Vale"
            << QList<ArtistRef>{{QStringLiteral("UC1"), QStringLiteral("Orbit")},
                                {std::nullopt, std::nullopt},
                                {QStringLiteral("UC3"), QStringLiteral("")}}
            << "ytmusic:abcdefghijk"
            << QStringList{"/artist?id=UC1", "/artist?name=Mira+Vale&track=abcdefghijk"};
        // Only a comma followed by a space separates names here; the bare comma stays in the name
        // and is escaped as %2C.
        QTest::addRow("a comma without space does not split")
            << "AC,DC" << QList<ArtistRef>{} << "c1" << QStringList{"/artist?name=AC%2CDC"};
    }
    void trackArtistLinks() {
        QFETCH(QString, artistText);
        QFETCH(QList<ArtistRef>, artists);
        QFETCH(QString, trackId);
        QFETCH(QStringList, addresses);
        Track track;
        track.id = trackId;
        track.artist = artistText;
        // Rows with no credits assign an empty list, not an absent one, so they also check that an
        // empty list falls back to the artist text.
        track.artists = artists;
        QStringList shown;
        for (const PerformerLink& link : zefo::trackArtistLinks(track))
            shown << link.address;
        QCOMPARE(shown, addresses);
    }

    void releaseArtistLinks() {
        QStringList names;
        // The credited entry without a name yields no link even though it has an id, and the text
        // joined by an ampersand adds none of its own.
        for (const auto& link : zefo::releaseArtistLinks(
                 "Orbit Lane & Mira Vale", {{QStringLiteral("UC1"), QStringLiteral("Orbit Lane")},
                                            {QStringLiteral("UC2"), std::nullopt}}))
            names << link.name + u'=' + link.address;
        QCOMPARE(names, QStringList{"Orbit Lane=/artist?id=UC1"});
        names.clear();
        for (const auto& link : zefo::releaseArtistLinks("Orbit Lane, Mira Vale", {}))
            names << link.address;
        // The extra parentheses are needed: the preprocessor would otherwise take the comma inside
        // the braces as a separator between macro arguments.
        QCOMPARE(names, (QStringList{"/artist?name=Orbit+Lane", "/artist?name=Mira+Vale"}));
    }

    void routeParametersToReferences() {
        // An album id wins over all the other parameters and is passed on unchanged.
        QCOMPARE(albumReference({"MPREb_1", "abcdefghijk", "T", "A"}), QStringLiteral("MPREb_1"));
        // Title and artist follow the video id, each after a line break. The missing title leaves
        // its line empty, so the artist keeps its position.
        QCOMPARE(albumReference({std::nullopt, "abcdefghijk", std::nullopt, "A"}),
                 QStringLiteral("track:abcdefghijk\n\nA"));
        QCOMPARE(albumReference({std::nullopt, std::nullopt, "Night", std::nullopt}),
                 QStringLiteral("album:Night\n"));
        QCOMPARE(albumReference({}), QString());
        // The trailing line break holds the place of the absent name. A name on its own, as below,
        // gets the "name:" prefix and no line break.
        QCOMPARE(artistReference({std::nullopt, "abcdefghijk", std::nullopt}),
                 QStringLiteral("track:abcdefghijk\n"));
        QCOMPARE(artistReference({std::nullopt, std::nullopt, "Кино"}),
                 QStringLiteral("name:Кино"));
        QCOMPARE(artistReference({}), QString());
    }
};

// The guiless main creates a QCoreApplication, so the tests need no display. The .moc include
// after it is required because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(MatchingTest)
#include "MatchingTest.moc"
