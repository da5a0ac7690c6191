/*
 * Runs the libmpv audio channel on the substitute service's streams and checks the events it sends
 * and the state it shows. Each test makes its own channel, attaches a recorder, then sets a source
 * and plays, pauses, seeks or clears it while the event loop turns. The recorder is attached
 * before the source is set so that no early event is lost, and clearing it separates one phase of
 * a test from the next. Milestones are the events in order with time updates left out.
 */
#include "audio/MpvChannel.h"
#include "ChannelRecorder.h"
#include "MediaSource.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <clocale>
#include <cmath>

using namespace zefo;

namespace {

// mpv's null output drops the sound but still lets time pass at playing speed, which the checks on
// elapsed time need. No sound device is opened.
MpvChannelOptions nullOutput() {
    return {QStringLiteral("null"), {}};
}

} // namespace

class MpvChannelTest : public QObject {
    Q_OBJECT
    ServiceFixture service;

private slots:
    void initTestCase() {
        // libmpv refuses to start unless the numeric locale is C. It is set here because the Qt
        // application object, made before the tests run, takes the locale from the environment on
        // Unix.
        std::setlocale(LC_NUMERIC, "C");
        QVERIFY2(service.start(), qPrintable(service.lastError()));
    }

    void loadsWithItsRealLengthThenPlays() {
        const double seconds = media::trackSeconds(service, "t0001");
        // trackSeconds gives -1 when the stream cannot be read, so this stops the test before -1
        // is compared as a length.
        QVERIFY(seconds > 30);
        MpvChannel channel(nullOutput());
        QVERIFY(channel.isValid());
        ChannelRecorder recorder(channel);
        channel.setSource(media::trackUrl(service, "t0001"));
        QVERIFY(channel.paused());
        QVERIFY(!std::isfinite(channel.duration()));

        QVERIFY(recorder.waitFor(ChannelEvent::LoadedMetadata));
        QVERIFY2(std::abs(channel.duration() - seconds) < 0.05,
                 qPrintable(QString::number(channel.duration())));
        QCOMPARE(recorder.count(ChannelEvent::Play), 0); // loading alone does not play

        channel.play();
        QVERIFY(!channel.paused());
        QVERIFY(recorder.waitFor(ChannelEvent::Playing));
        QVERIFY(recorder.waitFor(ChannelEvent::TimeUpdate, 2000, 3));
        QCOMPARE(recorder.milestones(), (QStringList{"loadedmetadata", "play", "playing"}));
        // Updates arrive while time runs, in order.
        const qint64 playingAt = recorder.last(ChannelEvent::Playing)->atMs;
        QTest::qWait(600);
        double previous = -1;
        for (const auto& entry : recorder.entries) {
            if (entry.event != ChannelEvent::TimeUpdate)
                continue;
            QVERIFY(entry.time >= previous);
            previous = entry.time;
        }
        // With Playing at 200 ms and the last event at 1000 ms, 0.8 s have passed, and the
        // channel's time has to lie between 0.5 and 1.1 s.
        const double elapsed = (recorder.entries.last().atMs - playingAt) / 1000.0;
        QVERIFY2(std::abs(channel.currentTime() - elapsed) < 0.3,
                 qPrintable(QStringLiteral("time %1 after %2 s of playing")
                                .arg(channel.currentTime())
                                .arg(elapsed)));
        QVERIFY(recorder.count(ChannelEvent::TimeUpdate) >= 4);
    }

    void pauseHoldsTheTimeAndPlayResumes() {
        MpvChannel channel(nullOutput());
        ChannelRecorder recorder(channel);
        channel.setSource(media::trackUrl(service, "t0002"));
        channel.play();
        QVERIFY(recorder.waitFor(ChannelEvent::Playing));
        QTest::qWait(300);
        channel.pause();
        QVERIFY(channel.paused());
        QVERIFY(recorder.waitFor(ChannelEvent::Pause));
        // Read after the Pause event, not right after the call: paused() turns true at once, while
        // the event shows that the channel has carried the pause out.
        const double held = channel.currentTime();
        const int updates = recorder.count(ChannelEvent::TimeUpdate);
        QTest::qWait(400);
        QVERIFY(std::abs(channel.currentTime() - held) < 0.05);
        QCOMPARE(recorder.count(ChannelEvent::TimeUpdate), updates);
        QVERIFY(channel.hasFutureData());

        recorder.clear();
        channel.play();
        QVERIFY(recorder.waitFor(ChannelEvent::TimeUpdate, 2000));
        QCOMPARE(recorder.milestones(), (QStringList{"play", "playing"}));
        QVERIFY(channel.currentTime() >= held);
    }

    void seekNearTheEndPlaysOutAndEnds() {
        MpvChannel channel(nullOutput());
        ChannelRecorder recorder(channel);
        channel.setSource(media::trackUrl(service, "t0003"));
        QVERIFY(recorder.waitFor(ChannelEvent::LoadedMetadata));
        const double duration = channel.duration();
        channel.setCurrentTime(duration - 1.0);
        QCOMPARE(channel.currentTime(), duration - 1.0);
        QVERIFY(recorder.waitFor(ChannelEvent::TimeUpdate)); // a seek reports the new time
        QVERIFY(std::abs(recorder.last(ChannelEvent::TimeUpdate)->time - (duration - 1.0)) < 0.05);

        recorder.clear();
        channel.play();
        QVERIFY(recorder.waitFor(ChannelEvent::Ended, 4000));
        // A loaded machine may stall the stream on the way (a "waiting" then "playing" again,
        // or a last "waiting" cut short by the end); the end itself is always pause, ended.
        QString told = recorder.milestones().join(' ');
        // A stalled run such as "play playing waiting playing pause ended" becomes "play playing
        // pause ended", the same text as a smooth one.
        told.replace(QRegularExpression(QStringLiteral(" waiting( playing)?")), QString());
        QCOMPARE(told, QStringLiteral("play playing pause ended"));
        const qint64 playMs = recorder.entries.first().atMs;
        const qint64 endMs = recorder.last(ChannelEvent::Ended)->atMs;
        // One second was left, so the end is due about 1000 ms after play. A much earlier end
        // would mean the rest was cut off.
        QVERIFY2(endMs - playMs >= 800 && endMs - playMs < 1800,
                 qPrintable(QString::number(endMs - playMs)));
        QVERIFY(channel.paused());
        QCOMPARE(channel.currentTime(), duration);

        // Playing again after the end starts over.
        recorder.clear();
        channel.play();
        QVERIFY(recorder.waitFor(ChannelEvent::Playing));
        QVERIFY(channel.currentTime() < 1.0);
    }

    void seekWhilePlayingReportsTheNewTime() {
        MpvChannel channel(nullOutput());
        ChannelRecorder recorder(channel);
        channel.setSource(media::trackUrl(service, "t0005"));
        channel.play();
        QVERIFY(recorder.waitFor(ChannelEvent::Playing));
        // No event loop runs between this and the seek, so the first entry comes after the seek,
        // whatever its kind. A late update with the old time would fail the check on 60 s.
        recorder.clear();
        channel.setCurrentTime(60);
        QVERIFY(recorder.waitFor(ChannelEvent::TimeUpdate));
        QVERIFY(std::abs(recorder.entries.first().time - 60) < 0.05);
        QVERIFY(recorder.waitFor(ChannelEvent::TimeUpdate, 2000, 4));
        QVERIFY(channel.currentTime() > 60 && channel.currentTime() < 62);
        QVERIFY(!recorder.names().contains("error"));
        // The channel never stopped sounding, so it has nothing new to say about "playing".
        QVERIFY(recorder.count(ChannelEvent::Playing) <= recorder.count(ChannelEvent::Waiting));
    }

    void preloadBuffersWithoutPlaying() {
        MpvChannel channel(nullOutput());
        ChannelRecorder recorder(channel);
        channel.setPreload(PreloadHint::Auto);
        channel.setGain(0);
        channel.setSource(media::trackUrl(service, "t0006"));
        channel.load();
        // Data arrives only while the event loop turns, so the buffer is waited for here; the
        // later play() then gets just 500 ms to start.
        QVERIFY(QTest::qWaitFor([&] { return channel.hasFutureData(); }, 3000));
        QVERIFY(channel.paused());
        QCOMPARE(channel.currentTime(), 0.0);
        QCOMPARE(recorder.milestones(), QStringList{"loadedmetadata"});
        // A buffered channel starts at once when asked.
        channel.play();
        QVERIFY(recorder.waitFor(ChannelEvent::Playing, 500));
    }

    void badSourcesReportAnError_data() {
        QTest::addColumn<QString>("url"); // relative to the service origin unless absolute
        // How long the caller keeps the event loop busy between choosing the source and
        // playing: long enough for mpv to have failed and queued its wake-up by then.
        QTest::addColumn<int>("busyMs");
        QTest::addRow("unknown track") << "/media/tracks/t9999/source" << 0;
        QTest::addRow("track without a stream") << "/media/tracks/t0004/source" << 0;
        QTest::addRow("not audio") << "/media/covers/1.svg" << 0;
        QTest::addRow("nothing listening") << "http://127.0.0.1:9/nothing.wav" << 0;
        QTest::addRow("unknown scheme") << "zefo-nowhere://x/y" << 0;
        QTest::addRow("unknown scheme, caller busy") << "zefo-nowhere://x/y" << 300;
        QTest::addRow("nothing listening, caller busy") << "http://127.0.0.1:9/nothing.wav" << 300;
    }
    void badSourcesReportAnError() {
        QFETCH(QString, url);
        QFETCH(int, busyMs);
        MpvChannel channel(nullOutput());
        ChannelRecorder recorder(channel);
        channel.setSource(QUrl(url.startsWith('/') ? service.origin() + url : url));
        // msleep blocks the event loop, where qWait would run it. A failure that mpv has already
        // met can then be delivered only after play(), which keeps the order play, error in the
        // busy rows too.
        QThread::msleep(busyMs);
        channel.play();
        QVERIFY(recorder.waitFor(ChannelEvent::Error, 5000));
        // Gives a second error time to show up; the list below allows exactly one.
        QTest::qWait(100);
        QCOMPARE(recorder.milestones(), (QStringList{"play", "error"}));
        QVERIFY(!std::isfinite(channel.duration()));

        // The channel stays usable.
        recorder.clear();
        channel.setSource(media::trackUrl(service, "t0001"));
        channel.play();
        QVERIFY(recorder.waitFor(ChannelEvent::Playing));
    }

    // A sound server that is not there stands for a machine without a sound device: the
    // channel says that no output could be opened, not that the track failed.
    void withoutASoundDeviceTheChannelSaysSo() {
        const QByteArray saved = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", "unix:/nonexistent/zefo-test-pulse");
        // Also runs when a failed check returns early. Being declared before the channel, it
        // restores the variable only after the channel is destroyed. A null saved value means the
        // variable was not set, so it is removed and not set to empty.
        const auto restore = qScopeGuard([&saved] {
            saved.isNull() ? qunsetenv("PULSE_SERVER") : qputenv("PULSE_SERVER", saved);
        });
        MpvChannel channel({QStringLiteral("pulse"), {}});
        QVERIFY(channel.isValid());
        ChannelRecorder recorder(channel);
        channel.setSource(media::trackUrl(service, "t0001"));
        channel.play();
        QVERIFY(recorder.waitFor(ChannelEvent::NoOutput, 10000));
        QVERIFY(!recorder.names().contains("error"));
    }

    void clearingTheSourceSilencesTheChannel() {
        MpvChannel channel(nullOutput());
        ChannelRecorder recorder(channel);
        channel.setSource(media::trackUrl(service, "t0007"));
        channel.play();
        QVERIFY(recorder.waitFor(ChannelEvent::Playing));
        channel.setSource({});
        QVERIFY(channel.source().isEmpty());
        QVERIFY(channel.paused());
        // Cleared after the source is dropped, so events sent during that call do not count. From
        // here on, not even a time update may come.
        recorder.clear();
        QTest::qWait(400);
        QCOMPARE(recorder.names(), QStringList{});
        QVERIFY(!channel.hasFutureData());
    }
};

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_GUILESS_MAIN(MpvChannelTest)
#include "MpvChannelTest.moc"
