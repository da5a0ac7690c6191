// Detail-page addresses and the location parser.
#include "shell/DetailAddresses.h"
#include "shell/FormEncoding.h"
#include "shell/Location.h"

#include <QTest>

using namespace zefo;

// Checks the addresses built for detail pages, the splitting of artist text and the parsing of an
// address into path and query. For builders and parsing, Qt Test runs the _data slot first, then
// the slot of the same name once per row. QFETCH finds a column by name and type, so a renamed
// column must change in both slots. Rows share nothing but constants, so they can be added in any
// order.
class AddressesTest : public QObject {
    Q_OBJECT

private slots:
    void builders_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        namespace a = addresses;
        const QString video = QStringLiteral("ytmusic:dQw4w9WgXcQ");
        QTest::addRow("artist by id") << a::artistById("42") << "/artist?id=42";
        // Ids are encoded as a URI component: the colon becomes %3A, the space %20 and the slash
        // %2F. Names in the next rows use form encoding instead, where a space becomes a plus.
        QTest::addRow("artist id encoded as a component")
            << a::artistById("ytmusic:UC x/y") << "/artist?id=ytmusic%3AUC%20x%2Fy";
        QTest::addRow("artist by name")
            << a::artistByName("Mötley Crüe & Co") << "/artist?name=M%C3%B6tley+Cr%C3%BCe+%26+Co";
        QTest::addRow("artist by name from a video")
            << a::artistByName("Rick Astley", video)
            << "/artist?name=Rick+Astley&track=dQw4w9WgXcQ";
        // "123" lacks the ytmusic: prefix, so the track parameter is left out altogether rather
        // than sent empty.
        QTest::addRow("artist by name, catalogue track has no video")
            << a::artistByName("Rick Astley", "123") << "/artist?name=Rick+Astley";
        QTest::addRow("video id must be 11 characters")
            << a::artistByName("X", "ytmusic:short") << "/artist?name=X";
        QTest::addRow("album by id") << a::albumById("a b") << "/album?id=a%20b";
        // Of "Rick Astley, Stock Aitken" only the first name goes into the artist parameter.
        QTest::addRow("album by title")
            << a::albumByTitle("Whenever You Need Somebody", "Rick Astley, Stock Aitken", video)
            << "/album?title=Whenever+You+Need+Somebody&artist=Rick+Astley&track=dQw4w9WgXcQ";
        // An artist of blanks counts as none.
        QTest::addRow("album by title without artist")
            << a::albumByTitle("Solo", "  ") << "/album?title=Solo";
        QTest::addRow("playlist") << a::playlistById("p/1") << "/playlist?id=p%2F1";
        // The trackHome rows run in order of precedence: album id, album title, artist id, artist
        // text. Here album id 77 wins although artist id 9 is also given.
        QTest::addRow("home: album by id")
            << a::trackHome({video, "Album", "77", "Rick Astley", "9"}) << "/album?id=77";
        QTest::addRow("home: album by title and artist text")
            << a::trackHome({video, "Album", "", "Rick Astley, Other", "9"})
            << "/album?title=Album&artist=Rick+Astley&track=dQw4w9WgXcQ";
        QTest::addRow("home: first artist by id")
            << a::trackHome({video, "", "", "Rick Astley", "9"}) << "/artist?id=9";
        QTest::addRow("home: first name of the artist text")
            << a::trackHome({video, "", "", "Rick Astley, Other", ""})
            << "/artist?name=Rick+Astley&track=dQw4w9WgXcQ";
        // The text ", " yields no names, so it is used whole and untrimmed: the comma becomes %2C
        // and the space a plus.
        QTest::addRow("home: artist text that splits into nothing")
            << a::trackHome({"5", "", "", ", ", ""}) << "/artist?name=%2C+";
    }
    void builders() {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(address, expected);
    }

    void artistTextSplitting() {
        // The separator is a comma followed by a space, so "C,D" stays one name. The pieces are
        // trimmed and the empty one between two separators is dropped.
        QCOMPARE(addresses::splitArtistText(" A ,  B, , C,D"), QStringList({"A", "B", "C,D"}));
        QCOMPARE(addresses::splitArtistText("A, B, , C"), QStringList({"A", "B", "C"}));
        QCOMPARE(addresses::splitArtistText(""), QStringList());
    }

    void parsing_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addRow("plain") << "/search"
                               << "/search"
                               << "";
        QTest::addRow("trailing slash") << "/profile/"
                                        << "/profile"
                                        << "";
        QTest::addRow("many trailing slashes") << "/library///"
                                               << "/library"
                                               << "";
        QTest::addRow("root") << "/"
                              << "/"
                              << "";
        QTest::addRow("empty") << ""
                               << "/"
                               << "";
        // The value decodes to "a b&c", and address() must encode it back to the same text.
        QTest::addRow("query") << "/profile/?id=7&x=a+b%26c"
                               << "/profile"
                               << "id=7&x=a+b%26c";
        QTest::addRow("fragment dropped") << "/album?id=1#top"
                                          << "/album"
                                          << "id=1";
        QTest::addRow("first of a repeated name") << "/a?id=1&id=2"
                                                  << "/a"
                                                  << "id=1";
    }
    void parsing() {
        QFETCH(QString, address);
        QFETCH(QString, path);
        QFETCH(QString, query);
        const Location location = parseAddress(address);
        QCOMPARE(location.path, path);
        // address() rebuilds the text from the parsed parts, so this is a round trip; an empty
        // query must not leave a lone question mark.
        QCOMPARE(location.address(), query.isEmpty() ? path : path + "?" + query);
    }

    void queryValuesDecoded() {
        // Each percent pair is one UTF-8 byte, so %C3%B6 together decode to a single letter.
        const Location location = parseAddress("/artist?name=M%C3%B6tley+Cr%C3%BCe&track=x");
        QCOMPARE(location.query.value("name"), QString("Mötley Crüe"));
        QCOMPARE(location.query.value("track"), QString("x"));
    }
};

QTEST_GUILESS_MAIN(AddressesTest)
#include "AddressesTest.moc"
