// The track list model and its rows: row signals on insert, remove and like changes (never a
// reset), and what each row shows and links to.
#include "lists/TrackListModel.h"
#include "lists/TrackRowFields.h"
#include "records/TrackJson.h"
#include "ui/PerformerLink.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QTest>

using namespace zefo;

namespace {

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

QList<int> rows(const QSignalSpy& spy, int argument) {
    QList<int> out;
    for (const auto& call : spy)
        out << call.at(argument).value<QModelIndex>().row();
    return out;
}

} // namespace

class TrackListModelTest : public QObject {
    Q_OBJECT
private slots:
    void rowSignalsOnInsertRemoveAndLikes() {
        TrackListModel model;
        model.setTracks({track("1"), track("2"), track("3"), track("4")});
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        model.insertTracks(1, {track("x"), track("y")});
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted[0].at(1).toInt(), 1);
        QCOMPARE(inserted[0].at(2).toInt(), 2);
        QCOMPARE(model.data(model.index(2), TrackListModel::TrackIdRole).toString(), "y");
        QCOMPARE(model.data(model.index(3), TrackListModel::FieldsRole).toMap()["id"], "2");

        model.removeTracks(0, 2);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed[0].at(1).toInt(), 0);
        QCOMPARE(removed[0].at(2).toInt(), 1);
        QCOMPARE(model.count(), 4); // y 2 3 4
        model.removeTracks(3, 5);   // out of range: nothing
        QCOMPARE(removed.size(), 1);

        // Liking "2" and "4" (rows 1 and 3) tells those rows only, each on its own.
        model.setLikedIds({"2", "4"});
        QCOMPARE(changed.size(), 2);
        QCOMPARE(rows(changed, 0), (QList<int>{1, 3}));
        QCOMPARE(rows(changed, 1), (QList<int>{1, 3}));
        QCOMPARE(changed[0].at(2).value<QList<int>>(), QList<int>{TrackListModel::LikedRole});
        QVERIFY(model.data(model.index(1), TrackListModel::LikedRole).toBool());
        QVERIFY(!model.data(model.index(2), TrackListModel::LikedRole).toBool());

        // Neighbouring rows that change together come as one range; unchanged ids are silent.
        changed.clear();
        model.setLikedIds({"4", "y"}); // rows 0 (liked) and 1 (unliked)
        QCOMPARE(changed.size(), 1);
        QCOMPARE(rows(changed, 0), (QList<int>{0}));
        QCOMPARE(rows(changed, 1), (QList<int>{1}));
        changed.clear();
        model.setLikedIds({"4", "y", "not in the list"});
        QCOMPARE(changed.size(), 0);
        QCOMPARE(reset.size(), 0);
    }

    void rowFields() {
        Track full = track("ytmusic:abcdefghijk");
        full.albumId = "MPREb_1";
        full.artists = QList<ArtistRef>{{QString("UC1"), QString("A")}, {{}, QString("B")}};
        full.source = "ytmusic";
        const QVariantMap fields = trackRowFields(full);
        QCOMPARE(fields["playable"].toBool(), true);
        QCOMPARE(fields["hasOptions"].toBool(), true);
        QCOMPARE(fields["copyText"].toString(),
                 QString::fromUtf8("A, B — Song ytmusic:abcdefghijk"));
        QCOMPARE(fields["albumAddress"].toString(), "/album?id=MPREb_1");
        QCOMPARE(fields["menuArtistAddress"].toString(), "/artist?id=UC1");
        const auto links = fields["artistLinks"].value<QList<PerformerLink>>();
        QCOMPARE(links, (QList<PerformerLink>{{"A", "/artist?id=UC1"},
                                              {"B", "/artist?name=B&track=abcdefghijk"}}));
        // The menu's track is the full player copy: artists and album id kept, no source.
        const auto copy = trackFromVariant(fields["track"]);
        QVERIFY(copy);
        QCOMPARE(copy->artists, full.artists);
        QCOMPARE(copy->albumId, full.albumId);
        QVERIFY(!copy->source);
        // Handed back as the record's fields (a map, or a script object from QML) it is the
        // same track; anything else is no track.
        const auto fromMap = trackFromVariant(trackToJson(*copy).toVariantMap());
        QVERIFY(fromMap);
        QCOMPARE(fromMap->id, copy->id);
        QCOMPARE(fromMap->artists, copy->artists);
        QJSEngine script;
        const auto fromScript = trackFromVariant(
            QVariant::fromValue(script.toScriptValue(trackToJson(*copy).toVariantMap())));
        QVERIFY(fromScript);
        QCOMPARE(fromScript->title, copy->title);
        QVERIFY(!trackFromVariant(QStringLiteral("t1")));
        QVERIFY(!trackFromVariant(QVariant()));

        // Without a stream: no album link, no options button; the menu's routes stay.
        const QVariantMap unavailable = trackRowFields(track("9", false));
        QCOMPARE(unavailable["playable"].toBool(), false);
        QCOMPARE(unavailable["hasOptions"].toBool(), false);
        QCOMPARE(unavailable["albumAddress"].toString(), QString());
        QVERIFY(!trackFromVariant(unavailable["track"])->streamUrl);

        // An artist text that splits into nothing routes by the whole text.
        Track odd = track("5");
        odd.artist = " , ";
        odd.album.reset();
        QCOMPARE(trackRowFields(odd)["menuArtistAddress"].toString(), "/artist?name=+%2C+");
        QCOMPARE(trackRowFields(odd)["menuAlbumAddress"].toString(), QString());
        // A hostile title is carried as text.
        odd.title = "<b>\u202e\n</b>";
        QCOMPARE(trackRowFields(odd)["title"].toString(), odd.title);
    }
};

QTEST_GUILESS_MAIN(TrackListModelTest)
#include "TrackListModelTest.moc"
