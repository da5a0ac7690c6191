// Playing a track list: the hand-off table (playable tracks only, short player copies, the
// start index of the remembered track), track rows acting on a real player store, the rows'
// current flag following it, and lists that start in their own way.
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
    TrackListModel model{nullptr, &parts.player()};

    QString currentId() const { return store.state().track ? store.state().track->id : ""; }
    // The rows whose `current` role is true, "1 3".
    QString currentRows() const {
        QStringList out;
        for (int row = 0; row < model.count(); ++row)
            if (model.data(model.index(row), TrackListModel::CurrentRole).toBool())
                out << QString::number(row);
        return out.join(' ');
    }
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
        actions.start(&world.model, 9); // outside the list: nothing either
        actions.start(nullptr, 2);
        QVERIFY(!world.store.state().track);

        actions.start(&world.model, 2);
        QCOMPARE(ids(world.store.state().queue), "c d");
        QCOMPARE(world.currentId(), "c");
        QCOMPARE(world.currentRows(), "2");
        QVERIFY(!world.store.state().queue[0].albumId);
        QVERIFY(playerChanged.size() >= 1);

        // The current row toggles play and leaves the queue alone.
        const QList<Track> queue = world.store.state().queue;
        world.output.calls.clear();
        actions.start(&world.model, 2);
        QCOMPARE(world.output.calls, QStringList{"toggle"});
        QCOMPARE(world.store.state().queue, queue);

        // The menu's queue actions get the full player copy of the row.
        actions.addToQueue(&world.model, 3);
        QCOMPARE(ids(world.store.state().queue), "c d d");
        QCOMPARE(world.store.state().queue.last().albumId, QString("MPREb_d"));
        QCOMPARE(world.store.state().queue.last().artists, list("d").first().artists);
        QVERIFY(!world.store.state().queue.last().source);
        actions.playNext(&world.model, 3);
        QCOMPARE(ids(world.store.state().queue), "c d d d");
        actions.playNext(&world.model, 4); // outside the list: ignored
        actions.addToQueue(nullptr, 0);
        QCOMPARE(world.store.state().queue.size(), 4);
        QCOMPARE(actions.artistAddress(&world.model, 3), "/artist?id=UC");
        QCOMPARE(actions.artistAddress(&world.model, 4), QString());
    }

    // The rows' current flag follows the player: the rows of the old and the new current
    // track are told, and only those.
    void currentFollowsThePlayer() {
        World world;
        world.model.setTracks(list("a b c d"));
        QSignalSpy changed(&world.model, &QAbstractItemModel::dataChanged);
        world.parts.actions().start(&world.model, 1);
        QCOMPARE(world.currentRows(), "1");
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0].at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(changed[0].at(2).value<QList<int>>(), QList<int>{TrackListModel::CurrentRole});

        changed.clear();
        world.store.nextTrack();
        QCOMPARE(world.currentRows(), "2");
        QCOMPARE(changed.size(), 1); // rows 1 and 2 as one range
        QCOMPARE(changed[0].at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(changed[0].at(1).value<QModelIndex>().row(), 2);

        // Pausing keeps the current track: nothing to tell.
        changed.clear();
        world.store.togglePlay();
        QCOMPARE(changed.size(), 0);

        // A list made while a track plays starts with its row current.
        TrackListModel later(nullptr, &world.parts.player());
        later.setTracks(list("x c"));
        QVERIFY(later.isCurrent(1));
        QVERIFY(!later.isCurrent(0));
    }

    // A list carries how a press on a row that is not current starts playback; the current
    // row toggles and a row without a stream does nothing, whatever the rule.
    void listsStartByTheirOwnRule_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("playing");
        QTest::addColumn<int>("press");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("ruleSaw");
        // The default: the list's playable tracks, from the pressed row.
        QTest::addRow("own list from the row") << "a b- c d"
                                               << ""
                                               << "" << 3 << "a c d"
                                               << "d"
                                               << "";
        // A section showing the first rows of a longer list plays all of it from the row.
        QTest::addRow("whole list at the row's index") << "r1 r2 r3"
                                                       << "whole"
                                                       << "" << 1 << "r1 r2 r3 r4 r5"
                                                       << "r2"
                                                       << "";
        QTest::addRow("a rule of its own") << "a b c"
                                           << "record"
                                           << "" << 2 << ""
                                           << ""
                                           << "2 of a b c";
        QTest::addRow("current row toggles, rule untouched") << "a b c"
                                                             << "record"
                                                             << "b" << 1 << "b"
                                                             << "b"
                                                             << "";
        QTest::addRow("no stream: nothing") << "a b-"
                                            << "record"
                                            << "" << 1 << ""
                                            << ""
                                            << "";
    }
    void listsStartByTheirOwnRule() {
        QFETCH(QString, rows);
        QFETCH(QString, rule);
        QFETCH(QString, playing);
        QFETCH(int, press);
        QFETCH(QString, queue);
        QFETCH(QString, current);
        QFETCH(QString, ruleSaw);
        World world;
        if (!playing.isEmpty())
            world.store.playQueue(list(playing), 0);
        world.model.setTracks(list(rows));
        QString saw;
        if (rule == "whole") {
            world.model.setStartRule([](TrackPlayer& player, const QList<Track>&, int row) {
                playTrackList(player, list("r1 r2 r3 r4 r5"), row);
            });
        } else if (rule == "record") {
            world.model.setStartRule([&](TrackPlayer&, const QList<Track>& tracks, int row) {
                saw = QString::number(row) + " of " + ids(tracks);
            });
        }
        world.output.calls.clear();

        world.parts.actions().start(&world.model, press);
        QCOMPARE(ids(world.store.state().queue), queue);
        QCOMPARE(world.currentId(), current);
        QCOMPARE(saw, ruleSaw);
        QCOMPARE(world.output.calls.contains("toggle"), !playing.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TrackListPlayTest)
#include "TrackListPlayTest.moc"
