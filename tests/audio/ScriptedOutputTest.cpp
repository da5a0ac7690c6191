// The audio output's event handling on scripted channels, where the test plays the engine:
// which player event each channel event is, the skip streak of tracks that fail to load, the
// start position waiting for a track's length, the crossfade as one start, pause and resume
// fades, and play reports once per start of a track whichever way it starts.
#include "CountingNetwork.h"
#include "MemoryPreferences.h"
#include "RecordingEvents.h"
#include "ScriptedChannel.h"
#include "ServiceFixture.h"
#include "TrackBuilders.h"
#include "api/ApiClient.h"
#include "audio/LoadErrors.h"
#include "audio/PlaybackOutput.h"
#include "audio/TransitionsStore.h"
#include "player/PlayerStore.h"
#include "services/ServiceAccess.h"

#include <QElapsedTimer>
#include <QTest>
#include <memory>

using namespace zefo;

namespace {

// Scripted channels for an output, kept in the order they are made.
struct Channels {
    QList<ScriptedChannel*> made;

    PlaybackOutput::ChannelFactory factory() {
        return [this] {
            auto channel = std::make_unique<ScriptedChannel>();
            made << channel.get();
            return channel;
        };
    }
};

// The output on scripted channels, reporting to a recording of the player's events; the
// test sets the player's state.
struct ScriptedRig {
    MemoryPreferences preferences;
    TransitionsStore transitions{preferences};
    RecordingEvents player;
    Channels channels;
    PlaybackOutput output{player, transitions, nullptr, channels.factory()};

    explicit ScriptedRig(const QString& mode = QStringLiteral("2")) { transitions.setMode(mode); }

    ScriptedChannel* active() const {
        return static_cast<ScriptedChannel*>(output.activeChannel());
    }
    ScriptedChannel* standby() const {
        return static_cast<ScriptedChannel*>(output.standbyChannel());
    }
    double volumeSquared() const { return player.state.volume * player.state.volume; }
    // t1 … t<count> queued in order, the entry at `cursor` current.
    void queue(int count, int cursor = 0, RepeatMode::Value repeat = RepeatMode::Off) {
        PlayerState& s = player.state;
        s.queue = numberedTracks(count, 1);
        s.order.clear();
        for (int i = 0; i < count; ++i)
            s.order << i;
        s.cursor = cursor;
        s.track = *s.entryAt(cursor);
        s.repeatMode = repeat;
    }
    // Starts the current track as the player would, and forgets what that reported.
    void start() {
        output.startTrack(*player.state.track);
        player.events.clear();
    }
};

// A real player on scripted channels, with the service behind its stream links and play
// reports; the requests it makes are counted.
struct ServedRig {
    CountingNetwork network;
    ApiClient api;
    QString token;
    ServiceAccess access{api, [this] { return token; }};
    MemoryPreferences preferences;
    TransitionsStore transitions{preferences};
    PlayerStore player{preferences, &access};
    Channels channels;
    PlaybackOutput output{player.outputEvents(), transitions, &access, channels.factory()};

    ServedRig(ServiceFixture& service, const QString& mode)
        : api(ApiAddresses(service.origin()), &network)
        , token(service.signInAs("listener")) {
        transitions.setMode(mode);
        player.setOutput(&output);
    }
    ~ServedRig() { player.setOutput(nullptr); }

    ScriptedChannel* active() const {
        return static_cast<ScriptedChannel*>(output.activeChannel());
    }
};

ChannelEvent eventNamed(const QString& name) {
    for (int e = int(ChannelEvent::Play); e <= int(ChannelEvent::NoOutput); ++e) {
        if (channelEventName(ChannelEvent(e)) == name)
            return ChannelEvent(e);
    }
    qFatal("no channel event %s", qPrintable(name));
}

// Delivers `name` from `channel`: a time update at 12.5 s, metadata of a 200.4-s source.
void deliver(ScriptedChannel* channel, const QString& name) {
    const ChannelEvent event = eventNamed(name);
    if (event == ChannelEvent::TimeUpdate)
        channel->reach(12.5);
    else if (event == ChannelEvent::LoadedMetadata)
        channel->loaded(200.4);
    else
        channel->report(event);
}

} // namespace

class ScriptedOutputTest : public QObject {
    Q_OBJECT

    ServiceFixture service;

private Q_SLOTS:
    void initTestCase() { QVERIFY2(service.start(), qPrintable(service.lastError())); }

    // Each event of the active channel is one event of the player; the standby channel's
    // never reach it.
    void channelEventsBecomePlayerEvents_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QStringList>("reported");
        QTest::addRow("play") << "play" << QStringList{"plays"};
        QTest::addRow("pause") << "pause" << QStringList{"paused"};
        QTest::addRow("waiting") << "waiting" << QStringList{"buffering"};
        QTest::addRow("playing") << "playing" << QStringList{"running"};
        QTest::addRow("time update") << "timeupdate" << QStringList{"position 12.5"};
        QTest::addRow("metadata") << "loadedmetadata" << QStringList{"duration 200.4"};
        QTest::addRow("ended") << "ended" << QStringList{"ended"};
        QTest::addRow("error with a track to follow") << "error" << QStringList{"unloadable"};
        // Every track would fail alike: no skipping, the player says why.
        QTest::addRow("no audio output") << "nooutput" << QStringList{"failed " + kNoAudioOutput};
    }
    void channelEventsBecomePlayerEvents() {
        QFETCH(QString, event);
        ScriptedRig rig;
        rig.queue(2);
        rig.start();
        deliver(rig.standby(), event);
        QCOMPARE(rig.player.events, QStringList{});
        deliver(rig.active(), event);
        QTEST(rig.player.events, "reported");
    }

    // Tracks that fail to load are skipped at most four in a row, only when another can
    // follow; a track that plays starts the count again.
    void loadErrorsSkipWithinTheStreak_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<RepeatMode::Value>("repeat");
        QTest::addColumn<QString>("script"); // e: error, p: playing
        QTest::addColumn<QStringList>("reported");
        QTest::addColumn<int>("streak");
        const QString failed = "failed " + kTrackFailedToLoad;
        const QString skip = "unloadable";
        QTest::addRow("five in a row: the fifth stops")
            << 8 << 0 << RepeatMode::Off << "e e e e e"
            << QStringList{skip, skip, skip, skip, failed} << 5;
        QTest::addRow("a track that plays starts the count again")
            << 8 << 0 << RepeatMode::Off << "e e e e p e e"
            << QStringList{skip, skip, skip, skip, "running", skip, skip} << 2;
        QTest::addRow("the last track, repeat off")
            << 3 << 2 << RepeatMode::Off << "e" << QStringList{failed} << 1;
        QTest::addRow("the last track, repeat all")
            << 3 << 2 << RepeatMode::All << "e" << QStringList{skip} << 1;
        QTest::addRow("a single track, repeat one")
            << 1 << 0 << RepeatMode::One << "e" << QStringList{failed} << 1;
    }
    void loadErrorsSkipWithinTheStreak() {
        QFETCH(int, count);
        QFETCH(int, cursor);
        QFETCH(RepeatMode::Value, repeat);
        QFETCH(QString, script);
        ScriptedRig rig;
        rig.queue(count, cursor, repeat);
        rig.start();
        for (const QString& step : script.split(u' '))
            rig.active()->report(step == "e" ? ChannelEvent::Error : ChannelEvent::Playing);
        QTEST(rig.player.events, "reported");
        QTEST(rig.output.errorStreak(), "streak");
    }

    // A start position waiting for the current track is applied once its length is known;
    // past the end it starts one second before it.
    void startPositionWaitsForTheLength_data() {
        QTest::addColumn<QString>("waitingFor"); // empty: nothing waits
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QStringList>("calls");
        QTest::addRow("nothing waits") << "" << 0.0 << QStringList{};
        QTest::addRow("inside the track") << "t1" << 20.0 << QStringList{"seek 20"};
        QTest::addRow("past the end") << "t1" << 900.0 << QStringList{"seek 199.4"};
        QTest::addRow("for another track") << "t2" << 20.0 << QStringList{};
    }
    void startPositionWaitsForTheLength() {
        QFETCH(QString, waitingFor);
        QFETCH(double, seconds);
        ScriptedRig rig;
        rig.queue(2);
        if (!waitingFor.isEmpty())
            rig.player.state.pendingStart = PendingStart{waitingFor, seconds};
        rig.start();
        rig.active()->calls.clear();
        rig.active()->loaded(200.4);
        QTEST(rig.active()->calls, "calls");
        QCOMPARE(rig.player.events, QStringList{"duration 200.4"});
    }

    // The next track is preloaded from 10 s before the end (2-s transitions); the crossfade
    // begins at the first update with at most 2 s left once it has buffered, and is one event;
    // the outgoing channel is heard no more and is emptied when its fade is done.
    void crossfadeIsOneStart() {
        ScriptedRig rig;
        rig.queue(2);
        rig.start();
        ScriptedChannel* outgoing = rig.active();
        ScriptedChannel* incoming = rig.standby();
        outgoing->loaded(200);
        outgoing->reach(189);
        QCOMPARE(incoming->calls, QStringList{});
        outgoing->reach(190);
        QCOMPARE(incoming->calls, (QStringList{"source https://s/t2", "load"}));
        outgoing->reach(198.5); // not buffered yet: plays on
        QCOMPARE(rig.output.crossfading(), false);
        incoming->buffered();
        rig.player.events.clear();
        outgoing->reach(198.6);
        QCOMPARE(rig.player.events, QStringList{"crossfade 1 t2"});
        QCOMPARE(rig.active(), incoming);
        QCOMPARE(incoming->calls.last(), QStringLiteral("play"));

        outgoing->reach(199.5);
        outgoing->report(ChannelEvent::Ended);
        incoming->reach(0.4);
        QCOMPARE(rig.player.events, (QStringList{"crossfade 1 t2", "position 0.4"}));
        QTRY_VERIFY_WITH_TIMEOUT(!rig.output.crossfading(), 4000);
        QVERIFY(outgoing->paused() && outgoing->source().isEmpty());
        QCOMPARE(incoming->gain(), rig.volumeSquared());
    }

    // Pause and resume fade over 140 ms unless transitions are off; with nothing loaded the
    // toggle is left to the player.
    void pauseAndResume_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QStringList>("atOnce"); // what the channel was asked at once
        QTest::addColumn<bool>("faded");
        QTest::addRow("pause, faded") << "2" << true << true << true << QStringList{} << true;
        QTest::addRow("pause, transitions off")
            << "off" << true << true << true << QStringList{"pause"} << false;
        QTest::addRow("resume, faded")
            << "2" << false << true << true << QStringList{"play"} << true;
        QTest::addRow("resume, transitions off")
            << "off" << false << true << true << QStringList{"play"} << false;
        QTest::addRow("nothing loaded") << "2" << false << false << false << QStringList{} << false;
    }
    void pauseAndResume() {
        QFETCH(QString, mode);
        QFETCH(bool, playing);
        QFETCH(bool, loaded);
        QFETCH(bool, faded);
        ScriptedRig rig(mode);
        rig.queue(1);
        if (loaded)
            rig.start();
        QTRY_COMPARE(rig.output.runningFades(), 0); // the start's fade-in is done
        rig.player.state.isPlaying = playing;
        if (ScriptedChannel* channel = rig.active())
            channel->calls.clear();

        QElapsedTimer clock;
        clock.start();
        QTEST(rig.output.togglePlay(), "handled");
        ScriptedChannel* channel = rig.active();
        QTEST(channel->calls, "atOnce");
        QCOMPARE(rig.output.runningFades(), faded ? 1 : 0);
        if (!faded) {
            QCOMPARE(channel->gain(), rig.volumeSquared());
            return;
        }
        // A pause fades down from where the gain is, a resume up from silence.
        QVERIFY(std::abs(channel->gain() - (playing ? rig.volumeSquared() : 0.0)) < 0.05);
        QTRY_COMPARE_WITH_TIMEOUT(rig.output.runningFades(), 0, 2000);
        QVERIFY2(clock.elapsed() >= PlaybackOutput::kToggleFadeMs,
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(channel->paused(), playing);
        QCOMPARE(channel->gain(), rig.volumeSquared()); // at rest for the next use
        if (playing)
            QCOMPARE(channel->calls, QStringList{"pause"});
    }

    // A play report goes out once per start of a track: after a crossfade, a natural end
    // with transitions off, or a press of next, the same track queued again is reported
    // once more.
    void playReportOncePerStart_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("way");
        QTest::addRow("crossfade") << "2"
                                   << "crossfade";
        QTest::addRow("natural end, transitions off") << "off"
                                                      << "ended";
        QTest::addRow("next pressed") << "2"
                                      << "next";
    }
    void playReportOncePerStart() {
        QFETCH(QString, mode);
        QFETCH(QString, way);
        ServedRig rig(service, mode);
        PlayerStore& player = rig.player;
        PlaybackOutput& output = rig.output;
        const auto active = [&] { return rig.active(); };
        const auto reports = [&] { return rig.network.count("/player/play"); };

        const Track again = track("t0001").seconds(200);
        player.playQueue({again, again});
        ScriptedChannel* first = active();
        first->report(ChannelEvent::Play);
        first->loaded(200);
        first->reach(31);
        QTRY_COMPARE(reports(), 1);
        first->reach(60);
        if (way == "crossfade") {
            first->reach(190);
            static_cast<ScriptedChannel*>(output.standbyChannel())->buffered();
            first->reach(198.5);
        } else if (way == "ended") {
            first->report(ChannelEvent::Ended);
        } else {
            player.nextTrack();
        }
        QCOMPARE(player.state().cursor, 1);
        ScriptedChannel* second = active();
        QCOMPARE(second != first, way != "ended");
        second->loaded(200);
        second->reach(31);
        second->reach(45);
        if (way == "crossfade")
            first->reach(199.5); // the outgoing track is no longer the player's
        QTRY_COMPARE(reports(), 2);
        QTest::qWait(100);
        QCOMPARE(reports(), 2);
    }

    // A paused track, then a jump to a track whose stream link must be fetched first: until
    // the link comes, and after it fails, nothing of the old track sounds or drives the
    // player, even when play is pressed meanwhile.
    void aJumpToAFetchedLinkLeavesTheOldTrackBehind_data() {
        QTest::addColumn<QString>("mode");
        QTest::addRow("with fades") << "2";
        QTest::addRow("transitions off") << "off";
    }
    void aJumpToAFetchedLinkLeavesTheOldTrackBehind() {
        QFETCH(QString, mode);
        ServedRig rig(service, mode);
        PlayerStore& player = rig.player;
        const QList<ScriptedChannel*>& channels = rig.channels.made;
        const auto oldTrackSounds = [&] {
            for (ScriptedChannel* channel : channels) {
                if (!channel->paused() && channel->source().toString().contains("t0001"))
                    return true;
            }
            return false;
        };
        const auto holdsTheOldTrack = [&] {
            return std::any_of(channels.cbegin(), channels.cend(), [](ScriptedChannel* c) {
                return c->source().toString().contains("t0001");
            });
        };

        player.playQueue({track("t0001").seconds(200),
                          track("ytmusic:nosuchvideo").title("Video").seconds(200).noStream()});
        ScriptedChannel* first = rig.active();
        first->report(ChannelEvent::Play);
        first->loaded(200);
        first->reach(40);
        player.togglePlay();
        QTRY_VERIFY(first->paused());
        first->report(ChannelEvent::Pause);
        QVERIFY(!player.state().isPlaying);

        player.jumpTo(1);
        QCOMPARE(player.state().track->id, QStringLiteral("ytmusic:nosuchvideo"));
        QVERIFY(!holdsTheOldTrack());
        player.togglePlay(); // pressed while the link is on its way
        QVERIFY(!oldTrackSounds());
        QVERIFY(!holdsTheOldTrack());
        QTRY_VERIFY(player.state().error.has_value());
        QVERIFY(!oldTrackSounds());
        QVERIFY(!player.state().isPlaying);
        QCOMPARE(player.state().track->id, QStringLiteral("ytmusic:nosuchvideo"));
    }
};

QTEST_GUILESS_MAIN(ScriptedOutputTest)
#include "ScriptedOutputTest.moc"
