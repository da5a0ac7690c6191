// The service's shared cache of encoded tracks, driven in process: one encoding per track however
// many requests wait for it, a bounded number of tracks kept, and callers that went away skipped.
#include "music/TrackAudio.h"

#include "Mp3Info.h"

#include <QTest>

using music::Mp3Bytes;
using music::TrackAudio;
using music::TuneSpec;

class ServiceTrackAudioTest : public QObject {
    Q_OBJECT

private slots:
    void waitingRequestsShareOneEncoding() {
        TrackAudio audio(2);
        QObject context;
        QList<Mp3Bytes> got;
        for (int i = 0; i < 3; ++i)
            audio.fetch({"shared|tune", 3}, &context,
                        [&got](Mp3Bytes bytes) { got.append(bytes); });
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), 3, 10000);
        QVERIFY(got[0]);
        QVERIFY(got[0] == got[1] && got[1] == got[2]); // the very same bytes, encoded once
        const auto info = mp3::readStreamInfo(*got[0]);
        QVERIFY(info);
        QCOMPARE(info->samples(), 3 * 22050);

        // Asked again, it comes from the cache at once.
        Mp3Bytes again;
        audio.fetch({"shared|tune", 3}, &context, [&again](Mp3Bytes bytes) { again = bytes; });
        QCOMPARE(again, got[0]);
    }

    void keepsOnlyItsCapacity() {
        TrackAudio audio(2);
        QObject context;
        int answered = 0;
        for (const char* seed : {"a|one", "b|two", "c|three"}) {
            audio.fetch({seed, 2}, &context, [&answered](const Mp3Bytes&) { ++answered; });
            QTRY_VERIFY_WITH_TIMEOUT(answered > 0, 10000);
            answered = 0;
        }
        QCOMPARE(audio.cachedCount(), 2);
    }

    void aCallerThatWentAwayIsNotCalled() {
        TrackAudio audio(2);
        bool calledGone = false;
        auto gone = std::make_unique<QObject>();
        audio.fetch({"gone|caller", 2}, gone.get(),
                    [&calledGone](const Mp3Bytes&) { calledGone = true; });
        gone.reset();
        QObject context;
        bool called = false;
        audio.fetch({"gone|caller", 2}, &context, [&called](const Mp3Bytes&) { called = true; });
        QTRY_VERIFY_WITH_TIMEOUT(called, 10000);
        QVERIFY(!calledGone);
    }

    // A guess at the next track waits behind a track someone asks for.
    void askedTracksGoBeforePreparedOnes() {
        TrackAudio audio(8);
        for (int i = 0; i < 3; ++i)
            audio.prepare({QStringLiteral("guess|%1").arg(i), 60});
        QObject context;
        bool asked = false;
        audio.fetch({"asked|now", 2}, &context, [&audio, &asked](const Mp3Bytes& bytes) {
            asked = bool(bytes);
            // Cached now: this track and at most the one guess that was already running.
            QVERIFY(audio.cachedCount() <= 2);
        });
        QTRY_VERIFY_WITH_TIMEOUT(asked, 10000);
    }
};

QTEST_GUILESS_MAIN(ServiceTrackAudioTest)
#include "tst_service_track_audio.moc"
