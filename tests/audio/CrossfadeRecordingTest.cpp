// What a crossfade really sounds like: each channel writes what it plays into its own named
// pipe (mpv's "pcm" device, raw samples), read at the real rate so that mpv plays in real
// time; two steady tones crossfade through the real output and player store, and the
// loudness of each track, window by window, follows the eased curve: the outgoing one falls
// as cos², the incoming one rises as sin².
#include "OutputRig.h"
#include "PcmPipe.h"
#include "audio/Fades.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <clocale>
#include <numbers>

using namespace zefo;

namespace {

constexpr int kRate = 22050;
// What the channels write. mpv fills its "pcm" device 65536 frames at a time and applies the
// gain as it fills, so at the tones' own rate a gain would hold for 3 s; resampled this high,
// a gain holds for about 21 ms, finer than the fades' 40 ms steps. With no extra buffer
// ("audio-buffer" 0), that is also all mpv plays ahead of the reader.
constexpr int kRecordRate = 3072000;
constexpr double kAmplitude = 0.5;
constexpr double kWindowSeconds = 0.02;

// A steady sine tone as a 16-bit mono WAV file, so that loudness only changes with the gain.
bool writeTone(const QString& path, double hz, double seconds) {
    const quint32 samples = quint32(seconds * kRate);
    QByteArray wav(44 + samples * 2, Qt::Uninitialized);
    char* at = wav.data();
    auto put = [&at](const char* text) { at = std::copy_n(text, 4, at); };
    auto u32 = [&at](quint32 v) {
        qToLittleEndian(v, at);
        at += 4;
    };
    auto u16 = [&at](quint16 v) {
        qToLittleEndian(v, at);
        at += 2;
    };
    put("RIFF");
    u32(36 + samples * 2);
    put("WAVE");
    put("fmt ");
    u32(16);
    u16(1); // integer PCM
    u16(1); // mono
    u32(kRate);
    u32(kRecordRate * 2);
    u16(2);
    u16(16);
    put("data");
    u32(samples * 2);
    for (quint32 i = 0; i < samples; ++i)
        u16(quint16(qint16(
            std::lround(kAmplitude * 32767 * std::sin(2 * std::numbers::pi * hz * i / kRate)))));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}

// Loudness of the 16-bit mono samples a channel played, as the RMS of each window relative
// to the source tones' RMS.
struct Loudness {
    double windowSeconds = kWindowSeconds;
    QList<double> windows;
    double seconds() const { return windows.size() * windowSeconds; }
};

Loudness loudnessOf(const QByteArray& samples) {
    Loudness result;
    const int perWindow = int(kRecordRate * kWindowSeconds);
    double sum = 0;
    int n = 0;
    for (qsizetype i = 0; i + 2 <= samples.size(); i += 2) {
        const double sample = qFromLittleEndian<qint16>(samples.constData() + i) / 32768.0;
        sum += sample * sample;
        if (++n == perWindow) {
            result.windows << std::sqrt(sum / n) / (kAmplitude / std::numbers::sqrt2);
            sum = 0;
            n = 0;
        }
    }
    return result;
}

// A fade's course as a function of the recording's time: `rising` goes 0 → 1, otherwise
// 1 → 0; flat before `start` and after `start + length`.
using Shape = double (*)(double progress);
double eased(double p) {
    return fadeShape(p, true);
}
double linear(double p) {
    return fadeShape(p, false);
}

struct Fit {
    double start = 0;
    double length = 0;
    double rmsError = 1;
    double maxError = 1;
    double maxErrorAt = 0; // seconds into the recording
};

// The start and length (within ±`spread` × `nominal`) that bring `shape` closest to the
// recorded loudness (normalised to `level`) in the least-squares sense, judged over the
// windows from `from` seconds up to `to` seconds. Where the recording sits in real time is
// left open: only the curve's form and length count.
Fit fitFade(const Loudness& loudness, double level, Shape shape, bool rising, double nominal,
            double spread, double from, double to) {
    Fit best;
    const int first = std::max(0, int(from / loudness.windowSeconds));
    const int last = std::min<int>(int(loudness.windows.size()), int(to / loudness.windowSeconds));
    for (double length = (1 - spread) * nominal; length <= (1 + spread) * nominal + 1e-9;
         length += 0.01) {
        for (double start = from - 0.3; start <= to; start += 0.005) {
            double squares = 0, worst = 0, worstAt = 0;
            for (int i = first; i < last; ++i) {
                const double t = (i + 0.5) * loudness.windowSeconds;
                const double done = shape((t - start) / length);
                const double error = loudness.windows[i] / level - (rising ? done : 1 - done);
                squares += error * error;
                if (std::abs(error) > worst) {
                    worst = std::abs(error);
                    worstAt = t;
                }
            }
            const double rms = std::sqrt(squares / std::max(1, last - first));
            if (rms < best.rmsError)
                best = {start, length, rms, worst, worstAt};
        }
    }
    return best;
}

// Mean loudness over the windows from `from` to `to` seconds.
double meanLoudness(const Loudness& loudness, double from, double to) {
    double sum = 0;
    int n = 0;
    for (int i = int(from / loudness.windowSeconds);
         i < std::min<int>(int(loudness.windows.size()), int(to / loudness.windowSeconds));
         ++i, ++n)
        sum += loudness.windows[i];
    return n ? sum / n : 0;
}

QString describe(const Fit& fit) {
    return QStringLiteral("start %1 s, length %2 s, rms error %3, max error %4 at %5 s")
        .arg(fit.start)
        .arg(fit.length)
        .arg(fit.rmsError)
        .arg(fit.maxError)
        .arg(fit.maxErrorAt);
}

} // namespace

class CrossfadeRecordingTest : public QObject {
    Q_OBJECT
    ServiceFixture service;

private slots:
    void initTestCase() {
        std::setlocale(LC_NUMERIC, "C");
        QVERIFY2(service.start(), qPrintable(service.lastError()));
    }

    void bothTracksFollowTheEasedCurve() {
        // Mode "2": the crossfade starts at the first position update with at most 2 s left.
        constexpr double d = 2;
        constexpr double outgoingSeconds = 4;
        // The pipes outlive the player, so that mpv never writes into a closed one.
        QTemporaryDir pipes;
        PcmPipe pipeA(pipes.filePath("channel-a.pcm"), kRecordRate * 2);
        PcmPipe pipeB(pipes.filePath("channel-b.pcm"), kRecordRate * 2);
        QVERIFY(pipeA.isOpen() && pipeB.isOpen());
        OutputRig rig(service, QStringLiteral("2"));
        const QString outgoingTone = rig.dir.filePath("outgoing.wav");
        const QString incomingTone = rig.dir.filePath("incoming.wav");
        QVERIFY(writeTone(outgoingTone, 440, outgoingSeconds));
        QVERIFY(writeTone(incomingTone, 660, d + 2));
        const QString format =
            QStringLiteral("lavfi=[aresample=%1,aformat=sample_fmts=s16:channel_layouts=mono]")
                .arg(kRecordRate);
        for (int i = 0; i < 2; ++i) {
            rig.channelOptions[i].audioOutput = QStringLiteral("pcm");
            rig.channelOptions[i].pcmFile = (i ? pipeB : pipeA).path();
            rig.channelOptions[i].audioFilter = format;
            // One raw stream per channel across files: mpv reopens its output for each file.
            rig.channelOptions[i].extraOptions = {
                {"ao-pcm-append", "yes"}, {"ao-pcm-waveheader", "no"}, {"audio-buffer", "0"}};
        }
        rig.build();
        QList<Track> tracks;
        for (const QString& path : {outgoingTone, incomingTone}) {
            const QString id = QFileInfo(path).baseName();
            tracks << track(id)
                          .title(id)
                          .artist(id)
                          .seconds(path == outgoingTone ? outgoingSeconds : d + 2)
                          .stream(QUrl::fromLocalFile(path).toString());
        }

        // Seconds the outgoing track had left as the incoming one became current.
        double leftAtStart = -1;
        auto stop = rig.player->subscribe([&](const PlayerState& now, const PlayerState&) {
            if (leftAtStart < 0 && now.track && now.track->id == "incoming")
                leftAtStart = rig.standby()->duration() - rig.standby()->currentTime();
        });
        rig.player->playQueue(tracks);
        QTRY_VERIFY_WITH_TIMEOUT(leftAtStart >= 0, 20000);
        stop.reset();
        QVERIFY(rig.output->crossfading());
        QVERIFY2(leftAtStart <= d, qPrintable(QString::number(leftAtStart)));
        QTRY_VERIFY_WITH_TIMEOUT(!rig.output->crossfading(), 20000);
        // Let the incoming track play on at full gain for a moment after the fade.
        QTRY_VERIFY_WITH_TIMEOUT(rig.active()->currentTime() > d + 0.5, 20000);
        const double volumeSquared = rig.volumeSquared();
        rig.player->setOutput(nullptr);
        rig.output.reset(); // closes both pipes' writers

        const Loudness outgoing = loudnessOf(pipeA.stop());
        const Loudness incoming = loudnessOf(pipeB.stop());
        // The outgoing channel recorded its track up to where it was silenced; the incoming
        // one from its start through the fade and beyond.
        QVERIFY2(outgoing.seconds() > outgoingSeconds - d,
                 qPrintable(QString::number(outgoing.seconds())));
        QVERIFY2(incoming.seconds() > d + 0.5, qPrintable(QString::number(incoming.seconds())));

        // At rest a channel plays at the squared volume (mpv's cubic volume undone).
        const double fadeFrom = outgoingSeconds - leftAtStart;
        const double before = meanLoudness(outgoing, 0.5, fadeFrom - 0.3);
        QVERIFY2(std::abs(before / volumeSquared - 1) < 0.05, qPrintable(QString::number(before)));
        const double after = meanLoudness(incoming, d + 0.3, incoming.seconds());
        QVERIFY2(std::abs(after / volumeSquared - 1) < 0.05, qPrintable(QString::number(after)));

        // The outgoing track, from a little before the crossfade to the end of its recording.
        const Fit out = fitFade(outgoing, volumeSquared, eased, false, d, 0.2, fadeFrom - 0.5,
                                outgoing.seconds());
        const Fit outLinear = fitFade(outgoing, volumeSquared, linear, false, d, 0, fadeFrom - 0.5,
                                      outgoing.seconds());
        // The incoming track from its first sample to a while after the fade.
        const Fit in = fitFade(incoming, volumeSquared, eased, true, d, 0.2, 0, d + 0.5);
        const Fit inLinear = fitFade(incoming, volumeSquared, linear, true, d, 0, 0, d + 0.5);
        qInfo("outgoing from %g s: %s (linear: %s)", fadeFrom, qPrintable(describe(out)),
              qPrintable(describe(outLinear)));
        qInfo("incoming: %s (linear: %s)", qPrintable(describe(in)),
              qPrintable(describe(inLinear)));

        // Tolerances: a gain is a step every 40 ms, held ahead for up to ~21 ms by mpv, so a
        // 20 ms window can sit up to one step (at most π/(2d)·40 ms ≈ 0.03 for d = 2 s) off
        // the smooth curve, and a step that came late on a busy machine adds a few times as
        // much at worst (measured: rms 0.01–0.02, max up to 0.15). A linear ramp of the same
        // length differs from the eased curve by up to 0.1 around a fifth and four fifths of
        // the way (measured: rms 0.06–0.08 for the best one), so the eased curve fitting far
        // better tells the two shapes apart.
        for (const Fit& fit : {out, in}) {
            QVERIFY2(fit.rmsError < 0.035, qPrintable(describe(fit)));
            QVERIFY2(fit.maxError < 0.2, qPrintable(describe(fit)));
            QVERIFY2(std::abs(fit.length - d) < 0.15 * d, qPrintable(describe(fit)));
        }
        QVERIFY2(out.rmsError < 0.5 * outLinear.rmsError, qPrintable(describe(outLinear)));
        QVERIFY2(in.rmsError < 0.5 * inLinear.rmsError, qPrintable(describe(inLinear)));
        // The outgoing track starts to fall where the incoming one starts to rise: at the
        // first position update with at most d seconds left (updates come every 100 ms), give
        // or take what mpv writes ahead of the reader. The incoming recording opens with what
        // its channel wrote before the first step took effect (measured: 0.13–0.2 s).
        QVERIFY2(std::abs(out.start - fadeFrom) < 0.3, qPrintable(describe(out)));
        QVERIFY2(in.start > -0.1 && in.start < 0.4, qPrintable(describe(in)));
    }
};

QTEST_GUILESS_MAIN(CrossfadeRecordingTest)
#include "CrossfadeRecordingTest.moc"
