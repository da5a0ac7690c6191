// The player's keyboard shortcuts against a real player store: which keys act, on what, and
// which pass through untouched.
#include "player/PlayerShortcuts.h"
#include "PlayerRig.h"
#include "TrackBuilders.h"

#include <QTest>

using namespace zefo;

namespace {

// Typed constants, because a table cell must have exactly its column's type. A bare
// Qt::ControlModifier is a single enum value and not the flags type, and Qt Test stops on such a
// mismatch.
const Qt::KeyboardModifiers none = Qt::NoModifier;
const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;

// A real store with its audio side recorded, and the shortcuts on it.
struct Keys : PlayerRig {
    // The store belongs to the base, which is built before this member and destroyed after it.
    PlayerShortcuts shortcuts{store};
};

} // namespace

// Each test builds a fresh store with its shortcuts and calls handleKey directly, so no window or
// focus is involved; whether a text field has the focus is an argument.
class PlayerShortcutsTest : public QObject {
    Q_OBJECT
private slots:
    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("editable");
        // What handleKey returns: false means that the key was not used and may go on to whatever
        // else wants it.
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("current");
        QTest::addColumn<double>("position");
        QTest::addColumn<QStringList>("output"); // what reached the audio side
        // The store starts at track t1, 60 s in, volume 0.5, not muted.
        QTest::addRow("space") << int(Qt::Key_Space) << none << false << true << "t1" << 60.0
                               << QStringList{"toggle"};
        QTest::addRow("ctrl+space")
            << int(Qt::Key_Space) << ctrl << false << true << "t1" << 60.0 << QStringList{"toggle"};
        // The arrows move by 5 s from the start at 60, which gives 65 here and 55 for the left
        // arrow.
        QTest::addRow("right") << int(Qt::Key_Right) << none << false << true << "t1" << 65.0
                               << QStringList{"seek 65"};
        QTest::addRow("left") << int(Qt::Key_Left) << none << false << true << "t1" << 55.0
                              << QStringList{"seek 55"};
        // With Ctrl the arrows change the track instead of the position, so t2 begins at 0.
        QTest::addRow("ctrl+right") << int(Qt::Key_Right) << ctrl << false << true << "t2" << 0.0
                                    << QStringList{"start t2"};
        // More than 3 s in, "previous" restarts the track.
        QTest::addRow("ctrl+left")
            << int(Qt::Key_Left) << ctrl << false << true << "t1" << 0.0 << QStringList{"seek 0"};
        QTest::addRow("up alone") << int(Qt::Key_Up) << none << false << false << "t1" << 60.0
                                  << QStringList{};
        QTest::addRow("down alone")
            << int(Qt::Key_Down) << none << false << false << "t1" << 60.0 << QStringList{};
        QTest::addRow("m") << int(Qt::Key_M) << none << false << true << "t1" << 60.0
                           << QStringList{"mute"};
        QTest::addRow("ctrl+m") << int(Qt::Key_M) << ctrl << false << false << "t1" << 60.0
                                << QStringList{};
        QTest::addRow("alt+space") << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::AltModifier)
                                   << false << false << "t1" << 60.0 << QStringList{};
        // Alt rules a key out even together with Ctrl, which alone would have gone to the next
        // track.
        QTest::addRow("ctrl+alt+right") << int(Qt::Key_Right) << (ctrl | Qt::AltModifier) << false
                                        << false << "t1" << 60.0 << QStringList{};
        // In a text field the space has to be typed, so neither playback nor the output may notice
        // it.
        QTest::addRow("space in a text field")
            << int(Qt::Key_Space) << none << true << false << "t1" << 60.0 << QStringList{};
        QTest::addRow("m in a text field")
            << int(Qt::Key_M) << none << true << false << "t1" << 60.0 << QStringList{};
        QTest::addRow("another key")
            << int(Qt::Key_K) << none << false << false << "t1" << 60.0 << QStringList{};
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, editable);
        QFETCH(bool, handled);
        QFETCH(QString, current);
        QFETCH(double, position);
        QFETCH(QStringList, output);
        Keys keys;
        PlayerStore& store = keys.store;
        RecordingOutput& recording = keys.output;
        // These values follow the field order of PlayOptions; 60.0 is the start position that the
        // rows count from.
        store.playQueue(numberedTracks(3), 1, {std::nullopt, false, 60.0, false});
        store.setVolume(0.5);
        // Drops what loading the queue and setting the volume sent to the output, so the
        // comparison sees only the key's own effect.
        recording.calls.clear();
        PlayerShortcuts& shortcuts = keys.shortcuts;

        QCOMPARE(shortcuts.handleKey(key, modifiers, editable), handled);
        QCOMPARE(store.state().track->id, current);
        QCOMPARE(store.state().positionSeconds, position);
        QCOMPARE(recording.calls, output);
        // Holds for "m" as well: muting silences the output and leaves the stored volume as it
        // was.
        QCOMPARE(store.state().volume, 0.5);
    }

    // Ctrl+Up and Ctrl+Down step the stored volume by 0.02, also while muted; a positive
    // result unmutes, a zero one mutes.
    void volumeKeys_data() {
        QTest::addColumn<double>("volume");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("mutedAfter");
        QTest::addRow("up") << 0.5 << false << int(Qt::Key_Up) << 0.52 << false;
        // Counts from the stored 0.5 and not from the silent 0, hence 0.52. The wheel over the
        // player differs here: it starts from 0 while muted.
        QTest::addRow("up while muted") << 0.5 << true << int(Qt::Key_Up) << 0.52 << false;
        QTest::addRow("down while muted") << 0.5 << true << int(Qt::Key_Down) << 0.48 << false;
        // 0.99 + 0.02 would be 1.01 and is held at 1.
        QTest::addRow("up at the top") << 0.99 << false << int(Qt::Key_Up) << 1.0 << false;
        // 0.01 - 0.02 would be below zero; it is held at 0, and reaching 0 mutes.
        QTest::addRow("down to zero") << 0.01 << false << int(Qt::Key_Down) << 0.0 << true;
    }
    void volumeKeys() {
        QFETCH(double, volume);
        QFETCH(bool, muted);
        QFETCH(int, key);
        QFETCH(double, expected);
        QFETCH(bool, mutedAfter);
        Keys keys;
        PlayerStore& store = keys.store;
        store.playQueue(numberedTracks(3), 0);
        store.setVolume(volume);
        // Has to follow setVolume, since setting a positive volume unmutes.
        if (muted)
            store.toggleMute();
        QCOMPARE(store.state().isMuted, muted);
        PlayerShortcuts& shortcuts = keys.shortcuts;

        QVERIFY(shortcuts.handleKey(key, Qt::ControlModifier, false));
        // Compared with a tolerance, because adding or taking away 0.02 in binary fractions need
        // not give exactly the decimal in the table.
        QVERIFY2(std::abs(store.state().volume - expected) < 1e-9,
                 qPrintable(QString::number(store.state().volume)));
        QCOMPARE(store.state().isMuted, mutedAfter);
        // The key must save the new volume too. A missing preference reads as 0 here and so fails
        // each row whose volume ends above 0.
        QCOMPARE(keys.preferences.get("zefo.volume").value_or("").toDouble(), store.state().volume);
    }

    void nothingWithoutACurrentTrack() {
        Keys keys;
        PlayerStore& store = keys.store;
        RecordingOutput& recording = keys.output;
        PlayerShortcuts& shortcuts = keys.shortcuts;
        // No queue was started, so there is no track to act on: even keys that would not need one,
        // such as mute, must be passed on.
        for (int key : {int(Qt::Key_Space), int(Qt::Key_M), int(Qt::Key_Right)})
            QVERIFY(!shortcuts.handleKey(key, Qt::NoModifier, false));
        QVERIFY(!shortcuts.handleKey(Qt::Key_Up, Qt::ControlModifier, false));
        QVERIFY(recording.calls.isEmpty());
        QVERIFY(!store.state().isMuted);
    }
};

QTEST_GUILESS_MAIN(PlayerShortcutsTest)
#include "PlayerShortcutsTest.moc"
