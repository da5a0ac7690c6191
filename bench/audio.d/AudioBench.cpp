// The client's audio output against bare libmpv, in one run, on the same loopback URL of the
// substitute service, both on mpv's null sound device:
//   - time from playQueue to the active channel's first `playing` against a bare player's
//     loadfile → playback start;
//   - CPU while one track plays (no window) against a bare player playing it;
//   - CPU during an 8-second crossfade (reported against the bare player, no budget).
// Prints one line per figure and exits 1 when a figure is over its budget:
//   zefo_audio_bench <service origin> [repetitions]
#include "MemoryPreferences.h"
#include "TrackBuilders.h"
#include "api/ApiClient.h"
#include "audio/MpvChannel.h"
#include "audio/PlaybackOutput.h"
#include "audio/TransitionsStore.h"
#include "player/PlayerStore.h"
#include "services/ServiceAccess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QNetworkAccessManager>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <functional>
#include <mpv/client.h>

using namespace zefo;

namespace {

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// CPU time of the whole process (every thread, libmpv's included), in seconds.
double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Runs the event loop for `ms` without polling (QTest::qWait would wake up every 10 ms and
// charge those wake-ups to the client).
void runEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// CPU use in per cent of one core while `run` lets `wallMs` pass.
double cpuPercent(int wallMs, const std::function<void(int)>& run) {
    const double cpu = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    run(wallMs);
    return (processCpuSeconds() - cpu) / (double(wall.nsecsElapsed()) / 1e9) * 100;
}

// A bare libmpv player set up as the client's channels are (no video, no config, null
// sound device, cache on).
struct BarePlayer {
    mpv_handle* handle = mpv_create();
    BarePlayer() {
        for (auto [name, value] : {std::pair{"config", "no"},
                                   {"terminal", "no"},
                                   {"vid", "no"},
                                   {"audio-display", "no"},
                                   {"idle", "yes"},
                                   {"cache", "yes"},
                                   {"ao", "null"}})
            mpv_set_option_string(handle, name, value);
        mpv_initialize(handle);
    }
    ~BarePlayer() { mpv_terminate_destroy(handle); }
    // loadfile and wait for playback to start; milliseconds.
    double start(const QByteArray& url) {
        QElapsedTimer timer;
        timer.start();
        const char* command[] = {"loadfile", url.constData(), nullptr};
        mpv_command(handle, command);
        while (true) {
            const mpv_event* event = mpv_wait_event(handle, 10);
            if (event->event_id == MPV_EVENT_PLAYBACK_RESTART)
                return timer.nsecsElapsed() / 1e6;
            if (event->event_id == MPV_EVENT_END_FILE || timer.elapsed() > 10000)
                return -1;
        }
    }
    // Lets it play, draining its events as a client would.
    void play(int ms) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms)
            mpv_wait_event(handle, double(ms - timer.elapsed()) / 1000);
    }
};

// The client's player and output on null sound devices.
struct ClientPlayer {
    MemoryPreferences preferences;
    QNetworkAccessManager network;
    ApiClient api;
    ServiceAccess access{api, [] { return QString(); }};
    PlayerStore player{preferences, &access};
    TransitionsStore transitions{preferences};
    PlaybackOutput output{
        player.outputEvents(), transitions, &access, [] {
            return std::make_unique<MpvChannel>(MpvChannelOptions{QStringLiteral("null"), {}});
        }};

    explicit ClientPlayer(const QString& origin, const QString& mode)
        : api(ApiAddresses(origin), &network) {
        transitions.setMode(mode);
        player.setOutput(&output);
    }
    ~ClientPlayer() { player.setOutput(nullptr); }

    static Track track(const QString& id, double seconds) {
        return TrackBuilder(id).title(id).artist(id).seconds(seconds).noStream();
    }
    // playQueue → the active channel's first `playing`; milliseconds.
    double start(const QList<Track>& tracks, std::optional<double> startAt = std::nullopt) {
        QElapsedTimer timer;
        timer.start();
        double playingAt = -1;
        PlayOptions options;
        options.startAt = startAt;
        player.playQueue(tracks, 0, options);
        QEventLoop loop;
        QMetaObject::Connection connection = QObject::connect(
            output.activeChannel(), &AudioChannel::channelEvent, [&](ChannelEvent event) {
                if (event == ChannelEvent::Playing && playingAt < 0) {
                    playingAt = timer.nsecsElapsed() / 1e6;
                    loop.quit();
                }
            });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(connection);
        return playingAt;
    }
};

bool report(const char* figure, double value, const char* unit, double reference,
            const char* referenceName, double budget) {
    const double ratio = reference > 0 ? value / reference : 0;
    if (budget > 0)
        std::printf("%s: %.1f %s, ratio %.2f vs %s (budget %.1f)\n", figure, value, unit, ratio,
                    referenceName, budget);
    else
        std::printf("%s: %.1f %s, ratio %.2f vs %s (budget none)\n", figure, value, unit, ratio,
                    referenceName);
    std::fflush(stdout);
    return budget <= 0 || ratio <= budget;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 2) {
        std::fprintf(stderr, "usage: zefo_audio_bench <service origin> [repetitions]\n");
        return 2;
    }
    const QString origin = QString::fromLocal8Bit(argv[1]);
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const QString id = QStringLiteral("t0001");
    const QByteArray url = (origin + QStringLiteral("/media/tracks/%1/source").arg(id)).toUtf8();
    constexpr int kCpuWindowMs = 4000;
    constexpr int kCrossfadeMs = 8000;
    auto fail = [](const char* what) {
        std::fprintf(stderr, "%s\n", what);
        return 2;
    };

    QList<double> bareStart, clientStart, bareCpu, clientCpu, crossfadeCpu;
    for (int i = 0; i < repetitions; ++i) {
        {
            BarePlayer bare;
            bareStart << bare.start(url);
            bareCpu << cpuPercent(kCpuWindowMs, [&](int ms) { bare.play(ms); });
        }
        {
            ClientPlayer client(origin, QStringLiteral("smart"));
            clientStart << client.start({ClientPlayer::track(id, 200)});
            clientCpu << cpuPercent(kCpuWindowMs, [](int ms) { runEventLoop(ms); });
        }
        {
            // Two tracks of different albums in mode "8": the crossfade starts 8 s before the
            // end (after the preload 16 s before) and lasts 8 s.
            ClientPlayer client(origin, QStringLiteral("8"));
            QList<Track> tracks{ClientPlayer::track(id, 200),
                                ClientPlayer::track(QStringLiteral("t0002"), 200)};
            client.start(tracks, std::nullopt);
            AudioChannel* first = client.output.activeChannel();
            if (!QTest::qWaitFor([&] { return std::isfinite(first->duration()); }, 10000))
                return fail("the first track's length never became known");
            client.player.seekTo(std::min(200.0, first->duration() - 10));
            if (!QTest::qWaitFor([&] { return client.output.crossfading(); }, 15000))
                return fail("the crossfade did not start");
            // The crossfade takes 8 s of the event loop's time from here.
            crossfadeCpu << cpuPercent(kCrossfadeMs, [](int ms) { runEventLoop(ms); });
            if (!QTest::qWaitFor([&] { return !client.output.crossfading(); }, 5000))
                return fail("the crossfade did not end");
        }
    }
    if (bareStart.contains(-1) || clientStart.contains(-1))
        return fail("playback did not start");
    bool within = true;
    within &= report("start to playing", median(clientStart), "ms", median(bareStart),
                     "bare libmpv loadfile to playback start", 1.5);
    within &= report("CPU while playing", median(clientCpu), "% of a core", median(bareCpu),
                     "bare libmpv playing the same URL on ao=null", 1.3);
    within &= report("CPU during an 8-second crossfade", median(crossfadeCpu), "% of a core",
                     median(bareCpu), "bare libmpv playing one track", 0);
    return within ? 0 : 1;
}
