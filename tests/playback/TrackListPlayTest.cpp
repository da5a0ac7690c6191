// Playing a track list: the hand-off table (playable tracks only, short player copies, the
// start index of the remembered track), and track rows acting on a real player store.
#include "PlaybackRigs.h"
#include "PlayerRig.h"
#include "TrackBuilders.h"
#include "lists/PlayTrackList.h"
#include "lists/TrackListModel.h"
#include "lists/TrackRowFields.h"

#include <QSignalSpy>
#include <QTest>

using namespace zefo;

namespace {

// "a b- c" → a, b (no stream), c; each track carries every field a copy may drop.
QList<Track> list(const QString& pattern) {
    QList<Track> out = tracks(pattern);
    for (Track& track : out) {
        track.albumId = "MPREb_" + track.id;
        track.artists = QList<ArtistRef>{{QString("UC"), QString("Artist")}};
        track.source = "local";
    }
    return out;
}

QString ids(const QList<Track>& tracks) {
    QStringList out;
    for (const Track& track : tracks)
        out << track.id;
    return out.join(' ');
}

struct World : PlayerRig {
    TrackListRig parts{store, nullptr};
    TrackListModel model;
};

} // namespace

class TrackListPlayTest : public QObject {
    Q_OBJECT
private slots:
    void handOff_data() {
        QTest::addColumn<QString>("tracks");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<int>("startIndex");
        QTest::addRow("all playable") << "a b c" << 1 << "a b c" << 1;
        QTest::addRow("row 3 after two without stream") << "a- b- c d" << 2 << "c d" << 0;
        QTest::addRow("start after a gap") << "a b- c d" << 3 << "a c d" << 2;
        QTest::addRow("start on a track without stream") << "a b- c" << 1 << "a c" << 0;
        QTest::addRow("start past the end") << "a b" << 7 << "a b" << 0;
        QTest::addRow("negative start") << "a b" << -1 << "a b" << 0;
        QTest::addRow("nothing playable") << "a- b-" << 0 << "" << 0;
        QTest::addRow("empty list") << "" << 0 << "" << 0;
    }
    void handOff() {
        QFETCH(QString, tracks);
        QFETCH(int, start);
        QFETCH(QString, queue);
        QFETCH(int, startIndex);
        const QueueHandOff handOff = queueHandOff(list(tracks), start);
        QCOMPARE(ids(handOff.tracks), queue);
        QCOMPARE(handOff.start, startIndex);
        // Short player copies: no album id, no artists, no source; the rest kept.
        for (const Track& track : handOff.tracks) {
            QVERIFY(!track.albumId && !track.artists && !track.source);
            QCOMPARE(track.streamUrl, "https://s/" + track.id);
            QCOMPARE(track.title, "Title " + track.id);
        }
    }

    void startingRowsPlaysTheListAndTheCurrentRowToggles() {
        World world;
        world.model.setTracks(list("a- b- c d"));
        TrackActions& actions = world.parts.actions();
        QSignalSpy playerChanged(&actions, &TrackActions::playerChanged);

        actions.start(&world.model, 0); // no stream: nothing happens
        QVERIFY(!world.store.state().track);

        actions.start(&world.model, 2);
        QCOMPARE(ids(world.store.state().queue), "c d");
        QCOMPARE(actions.currentId(), "c");
        QVERIFY(!world.store.state().queue[0].albumId);
        QVERIFY(playerChanged.size() >= 1);

        // The current row toggles play and leaves the queue alone.
        const QList<Track> queue = world.store.state().queue;
        world.output.calls.clear();
        actions.start(&world.model, 2);
        QCOMPARE(world.output.calls, QStringList{"toggle"});
        QCOMPARE(world.store.state().queue, queue);

        // The menu's queue actions get the full player copy of the row.
        const QVariantMap fields =
            world.model.data(world.model.index(3), TrackListModel::FieldsRole).toMap();
        actions.addToQueue(fields["track"]);
        QCOMPARE(ids(world.store.state().queue), "c d d");
        QCOMPARE(world.store.state().queue.last().albumId, QString("MPREb_d"));
        QVERIFY(!world.store.state().queue.last().source);
        actions.playNext(QVariantMap{{"title", "no id"}}); // not a track: ignored
        QCOMPARE(world.store.state().queue.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TrackListPlayTest)
#include "TrackListPlayTest.moc"
