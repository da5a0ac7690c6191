// Times the client's own catalogue and player functions on the inputs that bench/core
// prepares, and prints one JSON object of medians in milliseconds:
//   zefo_core_bench <input dir> <repetitions>
#include "MemoryPreferences.h"
#include "api/ApiAddresses.h"
#include "api/JsonText.h"
#include "mapping/JsonFields.h"
#include "mapping/LibraryMapping.h"
#include "mapping/YtmMapping.h"
#include "matching/Matching.h"
#include "player/PlayerStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace zefo;

namespace {

// A file that can't be opened ends the program through qFatal, so callers never get an empty array
// in place of a missing input.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// Median of the repetitions, in milliseconds; `prepare` runs untimed before each one.
double median(int repetitions, const std::function<void()>& prepare,
              const std::function<void()>& measured) {
    // Holds one entry per counted pass: with 7 repetitions the loop makes 8 passes and keeps 7
    // times.
    QList<double> times;
    for (int i = 0; i < repetitions + 1; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        measured();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (i > 0) // the first run warms up
            times << ms;
    }
    std::sort(times.begin(), times.end());
    // Takes the upper middle value for an even count: four sorted times give index 2, the third
    // smallest, not an average. It needs at least one repetition, since at() on an empty list is
    // out of range.
    return times.at(times.size() / 2);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3)
        qFatal("usage: zefo_core_bench <input dir> <repetitions>");
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // atoi gives 0 for text that isn't a number; raising that to 1 keeps median from indexing an
    // empty list.
    const int repetitions = std::max(1, atoi(argv[2]));
    const ApiAddresses addresses(QStringLiteral("http://127.0.0.1:8787"));

    const QByteArray likesReply = readFile(dir + "/likes.json");
    const QByteArray ytmReply = readFile(dir + "/ytm.json");

    // The likes read straight from the reply text, as LibraryService::likes reads them.
    qsizetype mapped = 0;
    // The temporary track list is also destroyed inside the timed call, so likes_ms covers
    // parsing, mapping and freeing. Keeping its size gives the count for the output.
    const double likesMs = median(
        repetitions, [] {}, [&] { mapped = libraryTracksFromBody(likesReply, addresses).size(); });

    // Mapped once more outside the timing, because the catalogue and the player's queue below both
    // need the tracks themselves.
    const QList<Track> liked = libraryTracksFromBody(likesReply, addresses);
    QList<Track> catalogue;
    for (const Track& track : liked) {
        // Keeps the first 5000 local tracks in the order of the likes; with fewer, catalogue_count
        // shows the smaller number actually matched against.
        if (track.source == QStringLiteral("local") && catalogue.size() < 5000)
            catalogue << track;
    }
    // Parsed and mapped before the clock starts, so match_ms leaves out the JSON work.
    const QList<YtmTrack> results =
        ytmTracks(arrayField(parseJsonText(ytmReply).toObject(), "tracks"), addresses);
    qsizetype matchedLocal = 0;
    const double matchMs = median(
        repetitions, [] {},
        [&] {
            const QList<Track> matched = matchYtmTracks(results, catalogue);
            // Counts results whose id doesn't carry the "ytmusic:" prefix. This pass over the list
            // is inside the timed call too.
            matchedLocal = std::count_if(matched.cbegin(), matched.cend(), [](const Track& t) {
                return !t.id.startsWith(QStringLiteral("ytmusic:"));
            });
        });

    MemoryPreferences preferences;
    PlayerStore player(preferences, nullptr);
    PlayOptions options;
    // The queue is loaded without asking for playback; this player is given no output here.
    options.autoplay = false;
    player.playQueue(liked, 0, options);
    // Preparation undoes the previous pass's shuffle untimed, so each measured toggle goes from
    // unshuffled to shuffled. Without it every second pass would time the way back. The last pass
    // leaves the queue shuffled.
    const double shuffleMs = median(
        repetitions,
        [&] {
            if (player.state().isShuffled)
                player.toggleShuffle();
        },
        [&] { player.toggleShuffle(); });

    // saved_chars is read after the last shuffle and counts the QString's UTF-16 units, or 0 when
    // nothing is stored under the key.
    QTextStream(stdout)
        << QString::fromUtf8(
               QJsonDocument(
                   QJsonObject{
                       {"likes_ms", likesMs},
                       {"likes_count", mapped},
                       {"match_ms", matchMs},
                       {"catalogue_count", catalogue.size()},
                       {"results_count", results.size()},
                       {"matched_local", matchedLocal},
                       {"shuffle_ms", shuffleMs},
                       {"queue_count", player.state().queue.size()},
                       {"saved_chars",
                        preferences.get(PlayerStore::kStoredPlaybackKey).value_or(QString()).size()}})
                   .toJson(QJsonDocument::Compact))
        << '\n';
    return 0;
}
