// The program of bench/soak: the whole client signed in as the demo listener, its window drawn
// with the software scene graph, put through hours of listening in minutes: track changes
// (mostly crossfades at the track's end, every third one a skip), the full-screen lyrics, the
// pages with their covers, edits of the queue. Halfway it announces an outage; the script
// kills the service, starts it again on the same port with the same data and answers "back"
// on standard input, and the program tells what recovered and when.
//   zefo_soak_bench <password> <track changes>
// Lines on standard output: "gauges <moment> <PSS MiB> <threads> <open files>", "sample
// <seconds> <PSS MiB> <threads> <open files>", "outage", "recovered <what> <ms> [how]",
// "unrecovered <what> <state>", "count <what> <n>". The service origin comes from
// ZEFO_SERVICE_ORIGIN, as for the client.
#include "ClientWindow.h"
#include "Listener.h"
#include "ServiceReturn.h"
#include "audio/AllocatorPolicy.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(Zefo_FoundationPlugin)
Q_IMPORT_QML_PLUGIN(Zefo_CataloguePlugin)
Q_IMPORT_QML_PLUGIN(Zefo_PlaybackPlugin)

using namespace soakbench;
using benchgauges::openFileCount;
using benchgauges::pssMiB;
using benchgauges::threadCount;

namespace {

constexpr char scene[] = R"(
import QtQuick
import QtQuick.Window
import Zefo.Foundation
Window {
    visible: true
    color: "#0c0c12"
    ClientRoot { anchors.fill: parent }
}
)";

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Five readings a second apart: the median PSS, and the fewest threads and open files (the
// audio engine's helpers and the network's sockets come and go with each request).
void reportGauges(const char* moment) {
    QList<double> pss;
    int threads = INT_MAX, files = INT_MAX;
    for (int i = 0; i < 5; ++i) {
        idle(1000);
        pss << pssMiB();
        threads = std::min(threads, threadCount());
        files = std::min(files, openFileCount());
    }
    std::sort(pss.begin(), pss.end());
    say(QStringLiteral("gauges %1 %2 %3 %4")
            .arg(QLatin1String(moment))
            .arg(pss.at(2), 0, 'f', 1)
            .arg(threads)
            .arg(files));
}

// Counts of what the listener did, printed at the end.
struct Tally {
    int changes = 0;
    int crossfades = 0;
    int skips = 0;
    int stalls = 0;
    int waveRestarts = 0;
    int lyrics = 0;
    int lyricsMissed = 0;
    int pages = 0;
    int queueEdits = 0;
};

// One track change with the side action of its turn: the lyrics every fourth change, a page
// every second, a queue edit every third; then a short pause.
void changeTrack(Listener& listener, Tally& tally, int turn, int lyricsTimeoutMs) {
    const bool crossfade = turn % 3 != 0;
    bool changed = crossfade ? listener.crossfadeIntoNext() : listener.skip();
    ++tally.changes;
    ++(crossfade ? tally.crossfades : tally.skips);
    if (!changed && listener.waveRanOut()) {
        say(QStringLiteral("wave-ran-out turn %1 %2").arg(turn).arg(listener.describe()));
        ++tally.waveRestarts;
        changed = listener.restartWave();
    }
    if (!changed) {
        say(QStringLiteral("stall turn %1 %2").arg(turn).arg(listener.describe()));
        ++tally.stalls;
    }
    if (turn % 4 == 1) {
        ++tally.lyrics;
        if (!listener.showLyrics(lyricsTimeoutMs))
            ++tally.lyricsMissed;
    }
    if (turn % 2 == 0) {
        listener.openNextPage();
        ++tally.pages;
    }
    if (turn % 3 == 2) {
        listener.editQueue();
        ++tally.queueEdits;
    }
    idle(250);
}

// From the service's return on: the player connection, playback, the lyrics of the current
// track and the account, each timed from that moment. Playback that has not come back on its
// own after 10 s gets a press of play, as a listener would give it, and after 20 s a skip.
bool checkRecovery(zefo::ClientApp& client, Listener& listener, const ServiceReturn& since) {
    const zefo::SessionState sessionBefore = client.session().state();
    const QString trackAtReturn = listener.trackId();
    const double positionAtReturn = listener.player().positionSeconds;
    listener.openLyrics();
    qint64 connection = -1, playback = -1, lyrics = -1;
    QString playbackHow = QStringLiteral("on-its-own");
    bool pressedPlay = false, pressedNext = false;
    const auto playingAgain = [&] {
        return listener.playing() && (listener.trackId() != trackAtReturn ||
                                      listener.player().positionSeconds > positionAtReturn + 1);
    };
    waitFor(
        [&] {
            if (connection < 0 && client.music().crossDevice().connection().isOpen())
                connection = since.elapsed();
            if (playback < 0 && playingAgain())
                playback = since.elapsed();
            if (lyrics < 0 && playback >= 0 && listener.lyricsSettled())
                lyrics = since.elapsed();
            if (playback < 0 && !pressedPlay && since.elapsed() > 10000) {
                pressedPlay = true;
                playbackHow = QStringLiteral("after-a-press-of-play");
                say(QStringLiteral("still-stopped 10s %1").arg(listener.describe()));
                if (!listener.player().isPlaying)
                    client.music().player().togglePlay();
            }
            if (playback < 0 && !pressedNext && since.elapsed() > 20000) {
                pressedNext = true;
                playbackHow = QStringLiteral("after-a-skip");
                say(QStringLiteral("still-stopped 20s %1").arg(listener.describe()));
                client.music().player().nextTrack();
            }
            return connection >= 0 && playback >= 0 && lyrics >= 0;
        },
        40000);
    listener.closeLyrics();

    bool ok = true;
    const auto tell = [&](const char* what, qint64 ms, const QString& how, const QString& state) {
        if (ms >= 0) {
            say(QStringLiteral("recovered %1 %2 %3").arg(QLatin1String(what)).arg(ms).arg(how));
        } else {
            say(QStringLiteral("unrecovered %1 %2").arg(QLatin1String(what), state));
            ok = false;
        }
    };
    const zefo::PlayerState& p = listener.player();
    tell("player-connection", connection, {}, QStringLiteral("closed"));
    tell("playback", playback, playbackHow,
         QStringLiteral("playing=%1 buffering=%2 error=%3 position=%4")
             .arg(p.isPlaying)
             .arg(p.isBuffering)
             .arg(p.error.value_or(QStringLiteral("none"))
                      .replace(QLatin1Char(' '), QLatin1Char('_')))
             .arg(p.positionSeconds));
    tell("lyrics", lyrics, {},
         QStringLiteral("status=%1").arg(int(client.music().lyrics().state().status)));

    // The sign-in: still the same token and account, and the account check goes through.
    QElapsedTimer check;
    check.start();
    QCoro::waitFor(client.session().restore());
    const zefo::SessionState& s = client.session().state();
    const bool signedIn = s.token && s.token == sessionBefore.token && s.user && !s.sessionError;
    tell("sign-in", signedIn ? since.elapsed() : -1,
         QStringLiteral("account-check-%1ms").arg(check.elapsed()),
         s.token ? s.sessionError.value_or(QStringLiteral("no-account"))
                       .replace(QLatin1Char(' '), QLatin1Char('_'))
                 : QStringLiteral("signed-out"));
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    zefo::limitHeapArenas(); // as the program does
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the audio engine parses numbers in the C locale
    if (argc < 3)
        qFatal("usage: zefo_soak_bench <password> <track changes>");
    const int changes = std::max(2, std::atoi(argv[2]));

    benchclient::ClientWindow whole(scene);
    zefo::ClientApp& client = whole.client();
    QQuickWindow* window = whole.window();
    ServiceReturn serviceReturn;

    client.session().login(QStringLiteral("listener@zefo.test"), QString::fromLocal8Bit(argv[1]));
    if (!waitFor([&] { return client.session().state().user.has_value(); }, 30000))
        qFatal("sign-in failed");
    client.music().transitions().setMode(QStringLiteral("2"));
    client.shell().history().route(QStringLiteral("/"));
    idle(1000);
    Listener listener(client);
    if (!listener.startWave())
        qFatal("the wave did not start playing");

    // PSS, threads and open files every two seconds, from the first track on.
    QElapsedTimer running;
    running.start();
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        say(QStringLiteral("sample %1 %2 %3 %4")
                .arg(running.elapsed() / 1000.0, 0, 'f', 1)
                .arg(pssMiB(), 0, 'f', 1)
                .arg(threadCount())
                .arg(openFileCount()));
    });
    sampler.start(2000);

    // A first round of everything, so that the start is measured with every page, the lyrics
    // and both channels in use once.
    Tally warmUp;
    for (int turn = 1; turn <= 14; ++turn)
        changeTrack(listener, warmUp, turn, 10000);
    client.shell().history().route(QStringLiteral("/"));
    idle(5000);
    reportGauges("start");

    Tally tally;
    int turn = 1;
    for (; turn <= changes / 2; ++turn)
        changeTrack(listener, tally, turn, 10000);

    // The outage: the listener goes on skipping, reading lyrics and opening pages while the
    // service is away; what fails then is not counted.
    say(QStringLiteral("outage"));
    QElapsedTimer outage;
    outage.start();
    const auto away = [&] { return !serviceReturn.back() && outage.elapsed() < 120000; };
    while (away()) {
        client.music().player().nextTrack();
        idle(700);
        listener.openLyrics();
        idle(700);
        listener.closeLyrics();
        listener.openNextPage();
        idle(700);
    }
    if (!serviceReturn.back())
        qFatal("the service did not come back");
    const bool recovered = checkRecovery(client, listener, serviceReturn);

    Tally after;
    for (; turn <= changes; ++turn)
        changeTrack(listener, after, turn, 10000);
    client.shell().history().route(QStringLiteral("/"));
    idle(5000);
    reportGauges("end");

    for (const auto& [what, n] :
         {std::pair{"changes", tally.changes + after.changes},
          std::pair{"crossfades", tally.crossfades + after.crossfades},
          std::pair{"skips", tally.skips + after.skips},
          std::pair{"stalls-before-outage", tally.stalls},
          std::pair{"stalls-after-outage", after.stalls},
          std::pair{"wave-restarts", warmUp.waveRestarts + tally.waveRestarts + after.waveRestarts},
          std::pair{"lyrics", tally.lyrics + after.lyrics},
          std::pair{"lyrics-missed", tally.lyricsMissed + after.lyricsMissed},
          std::pair{"pages", tally.pages + after.pages},
          std::pair{"queue-edits", tally.queueEdits + after.queueEdits},
          std::pair{"queue-length", int(listener.player().queue.size())}})
        say(QStringLiteral("count %1 %2").arg(QLatin1String(what)).arg(n));
    return recovered ? 0 : 3;
}
