// The track list model and its rows: row signals on insert, remove, like and current-track
// changes (never a reset), and what each row's roles show and link to.
#include "lists/TrackListModel.h"
#include "lists/TrackRowFields.h"
#include "ui/PerformerLink.h"

#include <QSignalSpy>
#include <QTest>

using namespace zefo;

namespace {

// Builds a track whose title repeats its id, so track("2") is "Song 2" and a test can tell rows
// apart by title. It gives the artists only as the text "A, B" and the album only as a title; a
// test that needs linked artists or an album id adds them itself. Without `playable` the stream
// address is left unset.
Track track(const QString& id, bool playable = true) {
    Track t;
    t.id = id;
    t.title = "Song " + id;
    t.artist = "A, B";
    t.album = "Record";
    t.durationSeconds = 185.9;
    if (playable)
        t.streamUrl = "https://media.example/" + id;
    return t;
}

// "a b- c" → a, b (no stream), c; "_" is a track without an id.
QList<Track> list(const QString& pattern) {
    // Skipping empty parts makes "" an empty list; otherwise it would yield one track with an
    // empty id. The marks are stripped from a copy of the word while the stream is decided from
    // the word as written, so "b-" becomes id "b" without a stream.
    QList<Track> out;
    for (const QString& word : pattern.split(' ', Qt::SkipEmptyParts))
        out << track(QString(word).remove('-').remove('_'), !word.endsWith('-'));
    return out;
}

// Collects the row of one index argument from every recorded call. For dataChanged, argument 0 is
// the first row of the range and argument 1 the last, so calling it with both describes the
// ranges.
QList<int> rows(const QSignalSpy& spy, int argument) {
    QList<int> out;
    for (const auto& call : spy)
        out << call.at(argument).value<QModelIndex>().row();
    return out;
}

// The ranges a dataChanged spy saw, "0-1 3", each checked to name `role` alone.
QString ranges(const QSignalSpy& spy, int role) {
    QStringList out;
    for (const auto& call : spy) {
        // The returned text matches no expected range, so the comparison in the test fails and
        // says why. An empty role list, which Qt reads as "everything may have changed", is
        // refused here too.
        if (call.at(2).value<QList<int>>() != QList<int>{role})
            return QStringLiteral("other roles told");
        const int first = call.at(0).value<QModelIndex>().row();
        const int last = call.at(1).value<QModelIndex>().row();
        out << (first == last ? QString::number(first)
                              : QStringLiteral("%1-%2").arg(first).arg(last));
    }
    return out.join(' ');
}

// The rows whose `current` role is true, "1 3".
QString currentRows(const TrackListModel& model) {
    // Asks data() and not isCurrent(), so that currentChangesRowByRow can check the two against
    // each other.
    QStringList out;
    for (int row = 0; row < model.count(); ++row)
        if (model.data(model.index(row), TrackListModel::CurrentRole).toBool())
            out << QString::number(row);
    return out.join(' ');
}

// Looks the role number up by its name, as QML would address it. A name that isn't there yields
// key 0, which is Qt::DisplayRole, so a misspelt name does not fail here by itself; roles() checks
// the name first for that reason.
QVariant role(const TrackListModel& model, int row, const QByteArray& name) {
    return model.data(model.index(row), model.roleNames().key(name));
}

} // namespace

// Every test builds its own model, so none depends on another having run. Where signals are
// counted, the spies are attached after the model is filled, which keeps the filling out of the
// counts.
class TrackListModelTest : public QObject {
    Q_OBJECT
private slots:
    // One model is carried through all the steps, so each step relies on the rows left by the one
    // before: 1 2 3 4, then 1 x y 2 3 4 after the insert, then y 2 3 4 after the removal. Changing
    // an early step shifts the row numbers expected later.
    void rowSignalsOnInsertRemoveAndLikes() {
        TrackListModel model;
        model.setTracks({track("1"), track("2"), track("3"), track("4")});
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        model.insertTracks(1, {track("x"), track("y")});
        QCOMPARE(inserted.size(), 1);
        // Arguments 1 and 2 of rowsInserted are the first and last new row, both inclusive: two
        // tracks put in at row 1 are told as 1 to 2.
        QCOMPARE(inserted[0].at(1).toInt(), 1);
        QCOMPARE(inserted[0].at(2).toInt(), 2);
        QCOMPARE(model.data(model.index(2), TrackListModel::TrackIdRole).toString(), "y");
        QCOMPARE(model.data(model.index(3), TrackListModel::TitleRole).toString(), "Song 2");

        model.removeTracks(0, 2);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed[0].at(1).toInt(), 0);
        QCOMPARE(removed[0].at(2).toInt(), 1);
        QCOMPARE(model.count(), 4); // y 2 3 4
        // Row 3 exists, but the request runs past the end of the four rows. It is dropped whole
        // and not cut down to the last row.
        model.removeTracks(3, 5);   // out of range: nothing
        QCOMPARE(removed.size(), 1);

        // Liking "2" and "4" (rows 1 and 3) tells those rows only, each on its own.
        model.setLikedIds({"2", "4"});
        QCOMPARE(changed.size(), 2);
        QCOMPARE(rows(changed, 0), (QList<int>{1, 3}));
        QCOMPARE(rows(changed, 1), (QList<int>{1, 3}));
        QCOMPARE(changed[0].at(2).value<QList<int>>(), QList<int>{TrackListModel::LikedRole});
        // Row 2 holds "3", which stays unliked. It lies between the two liked rows, which is why
        // they could not be told as one range.
        QVERIFY(model.data(model.index(1), TrackListModel::LikedRole).toBool());
        QVERIFY(!model.data(model.index(2), TrackListModel::LikedRole).toBool());

        // Neighbouring rows that change together come as one range; unchanged ids are silent.
        changed.clear();
        // The liked ids go from {2, 4} to {4, y}: y in row 0 gains the like, "2" in row 1 loses it
        // and "4" in row 3 keeps it. Ranges join rows whose value flipped, whichever way it
        // flipped.
        model.setLikedIds({"4", "y"}); // rows 0 (liked) and 1 (unliked)
        QCOMPARE(changed.size(), 1);
        QCOMPARE(rows(changed, 0), (QList<int>{0}));
        QCOMPARE(rows(changed, 1), (QList<int>{1}));
        changed.clear();
        // The set of liked ids does change here, but no row's liked value does, so nothing is
        // told.
        model.setLikedIds({"4", "y", "not in the list"});
        QCOMPARE(changed.size(), 0);
        QCOMPARE(reset.size(), 0);
    }

    // A new list is told as the rows between the common head and tail; a list with nothing
    // in common at either end is a reset.
    void replaceTellsOnlyTheRowsThatDiffer_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("told"); // "-first..last" removed, "+first..last" inserted
        QTest::addRow("the same") << "a b c"
                                  << "a b c"
                                  << "";
        // The head "a" and the tail "c d" are shared, which leaves only row 1 to remove.
        QTest::addRow("one unliked") << "a b c d"
                                     << "a c d"
                                     << "-1..1";
        QTest::addRow("a new like first") << "a b c"
                                          << "x a b c"
                                          << "+0..0";
        // The shared head is "a" and the shared tail is "e". All between them is swapped: b c d go
        // as rows 1 to 3, then c comes back as row 1. The c in both lists is not matched up,
        // because only the two ends are compared.
        QTest::addRow("narrowed in the middle") << "a b c d e"
                                                << "a c e"
                                                << "-1..3 +1..1";
        // An empty list shares no head or tail with the old one, so clearing counts as a reset and
        // not as a removal of rows 0 to 1.
        QTest::addRow("emptied") << "a b"
                                 << ""
                                 << "reset";
        QTest::addRow("nothing in common") << "a b c"
                                           << "x y"
                                           << "reset";
    }
    void replaceTellsOnlyTheRowsThatDiffer() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, told);
        TrackListModel model;
        model.setTracks(list(before));
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.replaceTracks(list(after));
        // Removals are listed before insertions whatever order they were emitted in, so this test
        // does not pin down their order.
        QStringList seen;
        for (const auto& call : removed)
            seen << QStringLiteral("-%1..%2").arg(call.at(1).toInt()).arg(call.at(2).toInt());
        for (const auto& call : inserted)
            seen << QStringLiteral("+%1..%2").arg(call.at(1).toInt()).arg(call.at(2).toInt());
        if (!reset.isEmpty())
            seen << QStringLiteral("reset");
        QCOMPARE(seen.join(' '), told);
        // The stored list is compared as well, since the right signals alone would not show that
        // the right tracks were kept.
        QCOMPARE(model.tracks(), list(after));
    }

    // A new current track tells the rows of the old and the new one, and only their
    // `current` role; every row of a track listed twice is current.
    void currentChangesRowByRow_data() {
        QTest::addColumn<QString>("tracks");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("current");
        QTest::addRow("first current track") << "a b c"
                                             << ""
                                             << "b"
                                             << "1"
                                             << "1";
        QTest::addRow("to the next row: one range") << "a b c"
                                                    << "a"
                                                    << "b"
                                                    << "0-1"
                                                    << "1";
        QTest::addRow("far apart: two ranges") << "a b c d"
                                               << "a"
                                               << "d"
                                               << "0 3"
                                               << "3";
        // Moving from c to a switches rows 0 and 2 on and row 3 off. Rows 2 and 3 are neighbours
        // and join into "2-3"; row 1 is untouched, so row 0 is told alone.
        QTest::addRow("listed twice") << "a b a c"
                                      << "c"
                                      << "a"
                                      << "0 2-3"
                                      << "0 2";
        QTest::addRow("same track again: silent") << "a b"
                                                  << "a"
                                                  << "a"
                                                  << ""
                                                  << "0";
        QTest::addRow("nothing plays any more") << "a b"
                                                << "b"
                                                << ""
                                                << "1"
                                                << "";
        // The old row still has to be told, or it would go on showing as current, though no row
        // takes its place.
        QTest::addRow("a track not in the list") << "a b"
                                                 << "a"
                                                 << "z"
                                                 << "0"
                                                 << "";
        QTest::addRow("without a stream it is still current") << "a b-"
                                                              << ""
                                                              << "b"
                                                              << "1"
                                                              << "1";
        // The empty current id equals the empty id of row 0, yet that row must not become current.
        // Only row 1 is told, as it stops being current.
        QTest::addRow("rows without an id never are") << "_ a"
                                                      << "a"
                                                      << ""
                                                      << "1"
                                                      << "";
    }
    void currentChangesRowByRow() {
        QFETCH(QString, tracks);
        QFETCH(QString, before);
        QFETCH(QString, now);
        QFETCH(QString, told);
        QFETCH(QString, current);
        TrackListModel model;
        model.setTracks(list(tracks));
        // Set before the spies exist, so that only the change from `before` to `now` is recorded.
        model.setCurrentId(before);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        model.setCurrentId(now);
        QCOMPARE(ranges(changed, TrackListModel::CurrentRole), told);
        QCOMPARE(currentRows(model), current);
        // An empty `current` splits into one empty string, which equals no row number, so every
        // row is then expected not to be current.
        for (int row = 0; row < model.count(); ++row)
            QCOMPARE(model.isCurrent(row), current.split(' ').contains(QString::number(row)));
        QCOMPARE(reset.size(), 0);
    }

    void roles_data() {
        Track full = track("ytmusic:abcdefghijk");
        full.albumId = "MPREb_1";
        // The first artist has an id and the second only a name.
        full.artists = QList<ArtistRef>{{QString("UC1"), QString("A")}, {{}, QString("B")}};
        full.coverUrl = "https://covers.example/1.jpg";
        full.source = "ytmusic";
        Track bare = track("7");
        // The album is optional. Unset, it must still come out of the roles as an empty string,
        // because an invalid QVariant would not equal QVariant(QString()).
        bare.album.reset();
        bare.durationSeconds = 0;
        Track hostile = track("5");
        // Markup, a right-to-left override character and a line break in one title: the model has
        // to hand them on unchanged, neither escaped nor stripped.
        hostile.title = "<b>\u202e\n</b>";

        QTest::addColumn<Track>("track");
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<QVariant>("value");
        QTest::addRow("id") << full << QByteArray("trackId") << QVariant("ytmusic:abcdefghijk");
        QTest::addRow("title") << full << QByteArray("title")
                               << QVariant("Song ytmusic:abcdefghijk");
        QTest::addRow("artist text") << full << QByteArray("artist") << QVariant("A, B");
        QTest::addRow("album") << full << QByteArray("album") << QVariant("Record");
        QTest::addRow("album by id")
            << full << QByteArray("albumAddress") << QVariant("/album?id=MPREb_1");
        // This track has no album id, so the address is built from the album title and the first
        // name in "A, B".
        QTest::addRow("album by title and first artist")
            << track("3") << QByteArray("albumAddress") << QVariant("/album?title=Record&artist=A");
        QTest::addRow("no album: no album link")
            << bare << QByteArray("albumAddress") << QVariant(QString());
        QTest::addRow("no album: empty title")
            << bare << QByteArray("album") << QVariant(QString());
        QTest::addRow("cover") << full << QByteArray("coverUrl")
                               << QVariant("https://covers.example/1.jpg");
        QTest::addRow("no cover") << bare << QByteArray("coverUrl") << QVariant(QString());
        QTest::addRow("duration") << full << QByteArray("duration") << QVariant(185.9);
        QTest::addRow("unknown duration") << bare << QByteArray("duration") << QVariant(0.0);
        QTest::addRow("playable") << full << QByteArray("playable") << QVariant(true);
        QTest::addRow("options") << full << QByteArray("hasOptions") << QVariant(true);
        QTest::addRow("no stream: not playable")
            << track("9", false) << QByteArray("playable") << QVariant(false);
        QTest::addRow("no stream: no options")
            << track("9", false) << QByteArray("hasOptions") << QVariant(false);
        // The album is still known here; it is the missing stream that takes the link away, while
        // the next row shows the title staying.
        QTest::addRow("no stream: no album link")
            << track("9", false) << QByteArray("albumAddress") << QVariant(QString());
        QTest::addRow("no stream: the album title stays")
            << track("9", false) << QByteArray("album") << QVariant("Record");
        // This track does have a stream, so options need both a stream and an id.
        QTest::addRow("no id: no options")
            << track("") << QByteArray("hasOptions") << QVariant(false);
        QTest::addRow("a hostile title is carried as text")
            << hostile << QByteArray("title") << QVariant(hostile.title);
        QTest::addRow("not liked") << full << QByteArray("liked") << QVariant(false);
        QTest::addRow("not current") << full << QByteArray("current") << QVariant(false);
    }
    void roles() {
        QFETCH(Track, track);
        QFETCH(QByteArray, role);
        QFETCH(QVariant, value);
        TrackListModel model;
        model.setTracks({track});
        QVERIFY2(model.roleNames().values().contains(role), role.constData());
        // The fetched `role` hides the helper of the same name, so the helper is called through
        // the global scope.
        QCOMPARE(::role(model, 0, role), value);
    }

    // The performer line and the menu's texts of a row.
    void linksAndMenuTexts() {
        Track full = track("ytmusic:abcdefghijk");
        full.artists = QList<ArtistRef>{{QString("UC1"), QString("A")}, {{}, QString("B")}};
        TrackListModel model;
        model.setTracks({full});
        // An artist with an id is linked by it. B has none and is linked by name, together with
        // the track id less its "ytmusic:" prefix.
        QCOMPARE(role(model, 0, "artistLinks").value<QList<PerformerLink>>(),
                 (QList<PerformerLink>{{"A", "/artist?id=UC1"},
                                       {"B", "/artist?name=B&track=abcdefghijk"}}));
        QCOMPARE(trackFirstArtistAddress(full), "/artist?id=UC1");
        QCOMPARE(trackCopyText(full), QString::fromUtf8("A, B — Song ytmusic:abcdefghijk"));

        // An artist text that splits into nothing routes by the whole text.
        Track odd = track("5");
        // Splitting at the comma leaves only blanks, so there is no first name to use. The whole
        // text goes into the address encoded: each space as "+" and the comma as "%2C".
        odd.artist = " , ";
        odd.album.reset();
        QCOMPARE(trackFirstArtistAddress(odd), "/artist?name=+%2C+");
        QCOMPARE(trackAlbumAddress(odd), QString());
    }
};

// The model and the text helpers need no window, so the test runs on a QCoreApplication and works
// without a display.
QTEST_GUILESS_MAIN(TrackListModelTest)
#include "TrackListModelTest.moc"
