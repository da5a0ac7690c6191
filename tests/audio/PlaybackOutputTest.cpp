// The audio output on real libmpv channels (null sound device) against the substitute
// service's media: fades on manual changes, preloading and crossfading at a natural end, the
// `ended` fallback, pause during a crossfade, stream-link renewal, load-error skipping, a
// retry after a failed load, restored positions and repeat "one".
#include "GainTrace.h"
#include "OutputRig.h"
#include "SlowProxy.h"
#include "audio/LoadErrors.h"
#include "player/StoredPlayback.h"

#include <QDateTime>
#include <QTest>
#include <QUrlQuery>
#include <algorithm>
#include <clocale>

using namespace zefo;

namespace {

// What the store looked like at each position update.
struct Sample {
    QString track;
    double position;
    double remaining;
    bool preloaded;
    bool crossfading;
};

} // namespace

class PlaybackOutputTest : public QObject {
    Q_OBJECT
    ServiceFixture service;

    // Records every position update of `rig` (and the output's state at that moment).
    static Subscription sample(OutputRig& rig, QList<Sample>& samples) {
        return rig.player->subscribe(
            [&rig, &samples](const PlayerState& now, const PlayerState& prev) {
                if (now.positionSeconds == prev.positionSeconds || !now.track ||
                    now.track != prev.track)
                    return;
                samples.append({now.track->id, now.positionSeconds, rig.remaining(),
                                rig.output->preloadedId().has_value(), rig.output->crossfading()});
            });
    }

private slots:
    void initTestCase() {
        std::setlocale(LC_NUMERIC, "C");
        QVERIFY2(service.start(), qPrintable(service.lastError()));
    }

    // A manual change fades the old track out on the other channel while the new one fades
    // in over 220 ms; with transitions off the same channel is cut over at full gain.
    void manualChangeFadesAcrossChannels_data() {
        QTest::addColumn<QString>("mode");
        QTest::addRow("faded") << "2";
        QTest::addRow("off") << "off";
    }
    void manualChangeFadesAcrossChannels() {
        QFETCH(QString, mode);
        const bool faded = mode != "off";
        OutputRig rig(service, mode);
        rig.build();
        rig.player->playQueue(rig.tracks({"t0001", "t0002"}));
        QVERIFY(rig.active());
        // (A fade's first step runs a few microseconds in.)
        QVERIFY(std::abs(rig.active()->gain() - (faded ? 0.0 : rig.volumeSquared())) < 1e-3);
        QTRY_VERIFY_WITH_TIMEOUT(rig.state().isPlaying && !rig.state().isBuffering, 5000);
        QTRY_COMPARE(rig.active()->gain(), rig.volumeSquared());
        QCOMPARE(rig.state().error, std::nullopt);

        AudioChannel* first = rig.active();
        GainTrace trace(*first);
        trace.start();
        rig.player->nextTrack();
        QCOMPARE(rig.listens, QStringList{"skipped t0001"});
        QCOMPARE(rig.current(), QStringLiteral("t0002"));
        QCOMPARE(rig.active() != first, faded);
        QVERIFY(rig.active()->source().toString().endsWith("/media/tracks/t0002/source"));
        if (!faded) {
            QCOMPARE(rig.active()->gain(), rig.volumeSquared());
            QTRY_VERIFY_WITH_TIMEOUT(rig.state().isPlaying, 5000);
            return;
        }
        // The old track goes on sounding while it fades, then stops and is emptied.
        QVERIFY(!first->paused());
        QVERIFY(rig.active()->gain() < 1e-3);
        QTRY_VERIFY_WITH_TIMEOUT(first->paused() && first->source().isEmpty(), 2000);
        QCOMPARE(first->gain(), rig.volumeSquared()); // back at rest for its next use
        trace.record(); // the wait may end before the poll has seen the last change
        // It fell step by step and was back at rest only after the 220-ms fade.
        const auto lowest = std::min_element(
            trace.points.begin(), trace.points.end(),
            [](const GainTrace::Point& a, const GainTrace::Point& b) { return a.gain < b.gain; });
        QVERIFY(lowest->gain < 0.3 * rig.volumeSquared());
        const auto rest = std::find_if(lowest, trace.points.end(), [&](const GainTrace::Point& p) {
            return p.gain == rig.volumeSquared();
        });
        QVERIFY(rest != trace.points.end());
        QVERIFY2(rest->ms >= PlaybackOutput::kStartFadeMs - 5 && rest->ms < 700,
                 qPrintable(QString::number(rest->ms)));
        QTRY_VERIFY_WITH_TIMEOUT(rig.state().isPlaying, 5000);
        QTRY_COMPARE(rig.active()->gain(), rig.volumeSquared());
    }

    // With 2-second transitions the next track is preloaded from 10 s before the end, the
    // crossfade starts at the first update with at most 2 s left, lasts 2 s, and hands the
    // store over to the next track at its start.
    void preloadsThenCrossfadesAtTheEnd() {
        OutputRig rig(service, "2");
        rig.build();
        QList<Sample> samples;
        const auto stop = sample(rig, samples);
        // The crossfade's start and end, timed to a few milliseconds.
        QElapsedTimer clock;
        clock.start();
        qint64 startedMs = -1;
        qint64 endedMs = -1;
        PlayerState atSwitch; // the player as the crossfade made the next track current
        const auto stopTiming =
            rig.player->subscribe([&](const PlayerState& now, const PlayerState&) {
                if (startedMs < 0 && now.track && now.track->id == "t0002") {
                    startedMs = clock.elapsed();
                    atSwitch = now;
                }
            });
        QTimer poll;
        poll.setTimerType(Qt::PreciseTimer);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (startedMs >= 0 && endedMs < 0 && !rig.output->crossfading())
                endedMs = clock.elapsed();
        });
        poll.start(2);
        rig.playNear({"t0001", "t0002"}, 12);
        QTRY_VERIFY_WITH_TIMEOUT(startedMs >= 0, 15000);
        QVERIFY(rig.output->crossfading());
        AudioChannel* outgoing = rig.standby();
        // Samples of the incoming track may already have been taken while waiting; the
        // outgoing track was sampled before them.
        QVERIFY(std::any_of(samples.cbegin(), samples.cend(),
                            [](const Sample& s) { return s.track == QStringLiteral("t0001"); }));
        QCOMPARE(rig.current(), QStringLiteral("t0002"));
        QCOMPARE(atSwitch.cursor, 1);
        QCOMPARE(atSwitch.positionSeconds, 0.0);
        QCOMPARE(rig.listens, QStringList{"ended t0001"});
        QVERIFY(!rig.output->preloadedId());
        QTRY_VERIFY_WITH_TIMEOUT(endedMs >= 0, 5000);
        const qint64 lasted = endedMs - startedMs;
        QVERIFY2(lasted >= 2000 && lasted < 2600, qPrintable(QString::number(lasted)));
        QVERIFY(outgoing->paused() && outgoing->source().isEmpty());
        QCOMPARE(rig.active()->gain(), rig.volumeSquared());
        QVERIFY(rig.state().isPlaying);
        QTRY_VERIFY(rig.state().positionSeconds > 0.5);

        // Before the crossfade: no preload until 10 s were left, then one, held to the end.
        QList<Sample> before;
        for (const Sample& s : samples)
            if (s.track == "t0001")
                before << s;
        QVERIFY(before.size() > 10);
        const auto firstPreloaded =
            std::find_if(before.begin(), before.end(), [](const Sample& s) { return s.preloaded; });
        QVERIFY(firstPreloaded != before.end() && firstPreloaded != before.begin());
        QVERIFY2(firstPreloaded->remaining <= 10.0 && (firstPreloaded - 1)->remaining > 10.0,
                 qPrintable(QStringLiteral("%1 / %2")
                                .arg(firstPreloaded->remaining)
                                .arg((firstPreloaded - 1)->remaining)));
        QVERIFY(std::all_of(firstPreloaded, before.end(),
                            [](const Sample& s) { return s.preloaded && !s.crossfading; }));
        // The crossfade began at the first update with at most 2 s left.
        QVERIFY2(before.last().remaining > 2.0 && before.last().remaining < 2.6,
                 qPrintable(QString::number(before.last().remaining)));
        // The incoming track's position starts from its own channel's reports.
        for (const Sample& s : samples)
            if (s.track == "t0002")
                QVERIFY(s.position < 5);
    }

    // When the next track has not buffered by the end, the current one plays out and the
    // next starts through `ended` with a 220-ms fade-in on the same channel.
    void endedFallbackWhenTheNextHasNotBuffered() {
        OutputRig rig(service, "2");
        rig.build();
        SlowProxy proxy(service.baseUrl(), 6000);
        // Only the preload is slow: the start through `ended` loads at once.
        const auto release = rig.player->subscribe([&](const PlayerState& now, const PlayerState&) {
            if (now.track && now.track->id == "t0002")
                proxy.setHolding(false);
        });
        QList<Track> list = rig.tracks({"t0001", "t0002"});
        list[1].streamUrl = proxy.url("/media/tracks/t0002/source");
        PlayOptions options;
        options.startAt = list[0].durationSeconds - 3;
        rig.player->playQueue(list, 0, options);
        QTRY_VERIFY_WITH_TIMEOUT(rig.output->preloadedId() == "t0002", 5000);
        AudioChannel* channel = rig.active();
        GainTrace trace(*channel);
        trace.start();
        QTRY_COMPARE_WITH_TIMEOUT(rig.current(), QStringLiteral("t0002"), 8000);
        QCOMPARE(rig.listens, QStringList{"ended t0001"});
        QVERIFY(!rig.output->crossfading());
        QCOMPARE(rig.active(), channel);
        QTRY_VERIFY_WITH_TIMEOUT(rig.state().isPlaying && rig.state().positionSeconds > 0.3, 5000);
        // The gain fell to 0 as the track restarted and rose back over about 220 ms.
        const auto zero = std::find_if(trace.points.begin(), trace.points.end(),
                                       [](const GainTrace::Point& p) { return p.gain < 1e-3; });
        QVERIFY(zero != trace.points.end());
        const auto full = std::find_if(zero, trace.points.end(), [&](const GainTrace::Point& p) {
            return std::abs(p.gain - rig.volumeSquared()) < 1e-9;
        });
        QVERIFY(full != trace.points.end());
        QVERIFY2(full->ms - zero->ms >= PlaybackOutput::kStartFadeMs - 45 &&
                     full->ms - zero->ms < 700,
                 qPrintable(QString::number(full->ms - zero->ms)));
        QVERIFY(proxy.connections() >= 2);
    }

    // Pause during a crossfade silences the outgoing track at once and fades the incoming
    // one out over 140 ms; after resuming, the next natural end crossfades again. A sign-out
    // in the middle of that one stops and empties both channels.
    void pauseDuringACrossfade() {
        OutputRig rig(service, "2");
        rig.build();
        rig.playNear({"t0001", "t0002", "t0003"}, 10.5);
        QTRY_VERIFY_WITH_TIMEOUT(rig.output->crossfading(), 15000);
        QTest::qWait(700);
        AudioChannel* outgoing = rig.standby();
        AudioChannel* incoming = rig.active();
        QVERIFY(incoming->gain() > 0 && incoming->gain() < rig.volumeSquared());
        QElapsedTimer sincePause;
        sincePause.start();
        rig.player->togglePlay();
        QVERIFY(!rig.output->crossfading());
        QVERIFY(outgoing->paused() && outgoing->source().isEmpty());
        QVERIFY(!incoming->paused());
        QCOMPARE(rig.output->runningFades(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(incoming->paused(), 2000);
        QVERIFY2(sincePause.elapsed() >= PlaybackOutput::kToggleFadeMs,
                 qPrintable(QString::number(sincePause.elapsed())));
        QTRY_VERIFY(!rig.state().isPlaying);
        QCOMPARE(incoming->gain(), rig.volumeSquared());
        QCOMPARE(rig.current(), QStringLiteral("t0002"));

        rig.player->togglePlay();
        QTRY_VERIFY_WITH_TIMEOUT(rig.state().isPlaying, 5000);
        rig.player->seekTo(incoming->duration() - 10.5);
        QTRY_VERIFY_WITH_TIMEOUT(rig.output->crossfading(), 15000);
        QCOMPARE(rig.current(), QStringLiteral("t0003"));
        QCOMPARE(rig.listens, (QStringList{"ended t0001", "ended t0002"}));

        rig.player->resetForSignOut();
        QVERIFY(!rig.output->crossfading());
        QVERIFY(!rig.output->preloadedId());
        QCOMPARE(rig.output->runningFades(), 0);
        for (AudioChannel* channel : {rig.active(), rig.standby()})
            QVERIFY(channel->paused() && channel->source().isEmpty());
        QCOMPARE(rig.current(), QStringLiteral("none"));
        QTest::qWait(300);
        QVERIFY(!rig.state().isPlaying);
    }

    // A YouTube Music link that expires within 5 minutes is renewed before playing; a later
    // one plays as stored. Without a token, or when the service refuses, the player shows why.
    void streamLinkRenewal_data() {
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<int>("minutesLeft"); // -1: no link stored
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("renewed");
        QTest::addColumn<QString>("error");
        const QString token = service.signInAs("listener");
        const QString video =
            service.get("/ytmusic/explore", token).at("trending.0.video_id").toString();
        QVERIFY(!video.isEmpty());
        const QString refusal = service.get("/ytmusic/stream-link/nosuchvideo", token).message();
        QVERIFY(!refusal.isEmpty());
        QTest::addRow("expires in 4 minutes") << video << 4 << true << true << QString();
        QTest::addRow("expires in 6 minutes") << video << 6 << true << false << QString();
        QTest::addRow("no link stored") << video << -1 << true << true << QString();
        QTest::addRow("signed out") << video << 4 << false << false << kSignInToListen;
        QTest::addRow("unknown video") << "nosuchvideo" << -1 << true << false << refusal;
    }
    void streamLinkRenewal() {
        QFETCH(QString, videoId);
        QFETCH(int, minutesLeft);
        QFETCH(bool, signedIn);
        QFETCH(bool, renewed);
        QFETCH(QString, error);
        OutputRig rig(service, "2");
        if (!signedIn)
            rig.token.clear();
        rig.build();
        TrackBuilder video = track("ytmusic:" + videoId).title("Video").seconds(200).noStream();
        if (minutesLeft >= 0) {
            // The service also serves the video under its plain media address.
            const qint64 exp = QDateTime::currentSecsSinceEpoch() + minutesLeft * 60;
            video.stream(
                service.origin() +
                QStringLiteral("/media/tracks/ytmusic:%1/source?exp=%2").arg(videoId).arg(exp));
        }
        const std::optional<QString> stored = Track(video).streamUrl;
        rig.player->playQueue({video, rig.track("t0001")});
        if (!error.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(rig.state().error, std::optional<QString>(error), 5000);
            QVERIFY(!rig.state().isPlaying && !rig.state().isBuffering);
            QVERIFY(rig.active()->source().isEmpty());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(rig.state().isPlaying && rig.state().positionSeconds > 0.2, 5000);
        const QString playing = *rig.state().track->streamUrl;
        QCOMPARE(rig.active()->source().toString(), playing);
        QCOMPARE(rig.state().queue.first().streamUrl, std::optional<QString>(playing));
        if (!renewed) {
            QCOMPARE(std::optional<QString>(playing), stored);
            return;
        }
        QVERIFY2(playing.startsWith(service.origin() + "/media/ytmusic/" + videoId + "?"),
                 qPrintable(playing));
        const qint64 exp = QUrlQuery(QUrl(playing)).queryItemValue("exp").toLongLong();
        QVERIFY(exp > QDateTime::currentSecsSinceEpoch() + 2 * 3600);
    }

    // Tracks that fail to load are skipped without listen events, at most four in a row.
    void loadErrorsAreSkippedFourTimesAtMost_data() {
        QTest::addColumn<int>("failing");
        QTest::addColumn<bool>("goodFollows");
        QTest::addColumn<int>("stopsAt");
        QTest::addColumn<bool>("plays");
        QTest::addRow("five in a row") << 5 << true << 4 << false;
        QTest::addRow("four, then a good one") << 4 << true << 4 << true;
        QTest::addRow("a single failing track") << 1 << false << 0 << false;
    }
    void loadErrorsAreSkippedFourTimesAtMost() {
        QFETCH(int, failing);
        QFETCH(bool, goodFollows);
        QFETCH(int, stopsAt);
        QFETCH(bool, plays);
        OutputRig rig(service, "2");
        rig.build();
        QList<Track> list;
        for (int i = 1; i <= failing; ++i)
            list << track(QStringLiteral("missing%1").arg(i)).seconds(100).noStream();
        if (goodFollows)
            list << rig.track("t0001");
        rig.player->playQueue(list);
        if (plays) {
            QTRY_VERIFY_WITH_TIMEOUT(rig.current() == "t0001" && rig.state().isPlaying &&
                                         rig.state().positionSeconds > 0.2,
                                     10000);
            QTRY_COMPARE(rig.output->errorStreak(), 0);
            QCOMPARE(rig.state().error, std::nullopt);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(rig.state().error, std::optional<QString>(kTrackFailedToLoad),
                                      10000);
            QVERIFY(!rig.state().isPlaying && !rig.state().isBuffering);
            QCOMPARE(rig.output->errorStreak(), failing);
        }
        QCOMPARE(rig.state().cursor, stopsAt);
        QVERIFY(rig.listens.isEmpty());
    }

    // With the service away (its proxy answering 502) a track fails to load; once it is back, a
    // press of play loads the track again (the output held nothing a plain resume could play).
    void playAfterAFailedLoadLoadsAgain() {
        OutputRig rig(service, "2");
        rig.build();
        SlowProxy relay(service.baseUrl(), 0);
        relay.setHolding(false);
        relay.cutOff();
        Track away = rig.track("t0001");
        away.streamUrl = relay.url(QStringLiteral("/media/tracks/t0001/source"));
        rig.player->playQueue({away});
        QTRY_VERIFY2_WITH_TIMEOUT(rig.state().error == kTrackFailedToLoad,
                                  qPrintable(QStringLiteral("playing %1, buffering %2, error %3")
                                                 .arg(rig.state().isPlaying)
                                                 .arg(rig.state().isBuffering)
                                                 .arg(rig.state().error.value_or("none"))),
                                  10000);
        relay.comeBack();
        rig.player->togglePlay();
        QTRY_VERIFY_WITH_TIMEOUT(rig.state().isPlaying && rig.state().positionSeconds > 0.2, 10000);
        QCOMPARE(rig.state().error, std::nullopt);
        QCOMPARE(rig.current(), QStringLiteral("t0001"));
    }

    // A restored session starts at its stored position once the metadata is in; a position
    // past the real end starts one second before it, and the shown length is corrected.
    void restoredPositionIsApplied_data() {
        QTest::addColumn<double>("storedLength");
        QTest::addColumn<double>("storedPosition");
        QTest::addColumn<bool>("pastTheEnd");
        QTest::addRow("inside the track") << 0.0 << 20.0 << false;
        QTest::addRow("past the real end") << 999.0 << 900.0 << true;
    }
    void restoredPositionIsApplied() {
        QFETCH(double, storedLength);
        QFETCH(double, storedPosition);
        QFETCH(bool, pastTheEnd);
        OutputRig rig(service, "2");
        PlayerState stored;
        const double real = media::trackSeconds(service, "t0005");
        stored.queue = {rig.track("t0005")};
        if (storedLength > 0)
            stored.queue[0].durationSeconds = storedLength;
        stored.order = {0};
        stored.track = stored.queue[0];
        stored.positionSeconds = storedPosition;
        rig.preferences.set(PlayerStore::kStoredPlaybackKey, storedPlaybackText(stored));
        rig.build();
        QList<Sample> samples;
        const auto stop = sample(rig, samples);
        QCOMPARE(rig.state().positionSeconds, storedPosition);
        QVERIFY(!rig.active()); // nothing is made before the first use
        rig.player->togglePlay();
        QTRY_VERIFY_WITH_TIMEOUT(rig.state().isPlaying && !samples.isEmpty(), 5000);
        const double expected = pastTheEnd ? real - 1 : storedPosition;
        for (const Sample& s : samples)
            QVERIFY2(s.position >= expected - 0.05 && s.position < expected + 1.2,
                     qPrintable(QString::number(s.position)));
        QCOMPARE(rig.state().track->durationSeconds,
                 pastTheEnd ? std::round(real) : stored.queue[0].durationSeconds);
        QCOMPARE(rig.state().queue[0].durationSeconds, stored.queue[0].durationSeconds);
        QVERIFY(!rig.state().pendingStart);
        if (pastTheEnd) // the last second plays out and the single track stops at its end
            QTRY_VERIFY_WITH_TIMEOUT(!rig.state().isPlaying, 5000);
    }

    // Repeat "one": no preload, no crossfade, no listen event; the track restarts at its end.
    void repeatOneRestartsWithoutCrossfade() {
        OutputRig rig(service, "2");
        rig.build();
        QList<Sample> samples;
        const auto stop = sample(rig, samples);
        rig.player->cycleRepeat();
        rig.player->cycleRepeat();
        QCOMPARE(rig.state().repeatMode, RepeatMode::One);
        rig.playNear({"t0006", "t0007"}, 3);
        QTRY_VERIFY_WITH_TIMEOUT(!samples.isEmpty() && samples.last().position > 100, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(samples.last().position < 1 && rig.state().isPlaying, 8000);
        QCOMPARE(rig.current(), QStringLiteral("t0006"));
        QVERIFY(rig.listens.isEmpty());
        QVERIFY(std::none_of(samples.begin(), samples.end(),
                             [](const Sample& s) { return s.preloaded || s.crossfading; }));
    }
};

QTEST_GUILESS_MAIN(PlaybackOutputTest)
#include "PlaybackOutputTest.moc"
