/*
 * Starts the wave, keeps its queue filled and reports listening back to the service. Player
 * changes lead to extendWhenLow() and the end of the queue to continueWave(); both go through
 * extendWave(), which shares one request at a time, and runExtension() appends the answer.
 * generation_ marks answers that predate a settings change, cooldownUntil_ spaces out automatic
 * requests, and alive_ lets coroutines notice after a wait that the radio is gone.
 */
#include "WaveRadio.h"

#include "WaveRules.h"
#include "api/ApiAddresses.h"
#include "mapping/JsonFields.h"
#include "mapping/YtmMapping.h"
#include "matching/Matching.h"
#include "player/PlayerStore.h"
#include "records/TrackForms.h"
#include "services/ServiceAccess.h"
#include "store/SharedResult.h"
#include "stores/CatalogueStore.h"
#include "stores/WaveSettingsStore.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>
#include <QSet>
#include <algorithm>
#include <chrono>

namespace zefo {

namespace {

const QString kWave = QStringLiteral("wave");

// A steady clock, so a change of the system time cannot stretch or cut a cooldown.
qint64 steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QCoro::Task<> sleepMilliseconds(int ms) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
}

QList<Track> playerCopies(const QList<Track>& tracks) {
    QList<Track> copies;
    copies.reserve(tracks.size());
    for (const Track& track : tracks)
        copies << fullPlayerCopy(track);
    return copies;
}

// Tracks of a /wave/next answer, mapped like the feed (unplayable ones dropped).
QCoro::Task<QList<Track>> askNext(const ServiceAccess& access, QJsonObject body) {
    const QJsonValue reply =
        co_await access.send(QStringLiteral("POST"), QStringLiteral("/wave/next"), body);
    co_return feedTracks(ytmTracks(arrayField(reply.toObject(), "tracks"), access.addresses()));
}

QCoro::Task<> postFeedback(const ServiceAccess& access, QJsonObject body) {
    try {
        co_await access.send(QStringLiteral("POST"), QStringLiteral("/wave/feedback"), body);
    } catch (...) {
        // Feedback is a hint to the service: never retried, never shown.
    }
}

} // namespace

WaveRadio::WaveRadio(const ServiceAccess& access, PlayerStore& player, WaveSettingsStore& settings,
                     CatalogueStore& catalogue, WaveStatusStore& status, Clock clock, Wait wait)
    : access_(access)
    , player_(player)
    , settings_(settings)
    , catalogue_(catalogue)
    , status_(status)
    , clock_(clock ? std::move(clock) : Clock(steadyMilliseconds))
    , wait_(wait ? std::move(wait) : Wait(sleepMilliseconds)) {
    listenWatch_ = player_.subscribeListen([this](const ListenEvent& event) { heard(event); });
    // The player calls this when the queue runs out; the result says whether there is more to
    // play.
    player_.setContinuation([this] { return continueWave(); });
    playerWatch_ =
        player_.subscribe([this](const PlayerState&, const PlayerState&) { extendWhenLow(); });
    settingsWatch_ = settings_.subscribe([this](const WaveSettings& now, const WaveSettings& prev) {
        if (now.language != prev.language || now.mood != prev.mood)
            settingsChanged();
    });
}

WaveRadio::~WaveRadio() {
    // The continuation captures this and has no Subscription to end it, so it is cleared by hand.
    player_.setContinuation({});
}

QCoro::Task<bool> WaveRadio::startWave(QList<Track> list, int start) {
    if (access_.token().isEmpty())
        co_return false;
    const std::weak_ptr<int> alive = alive_;
    // A start of 5 in a list of 20 leaves 15 tracks. A start past the end is clamped to the size
    // and leaves none, which leads to the fetch below.
    QList<Track> candidates = list.mid(std::clamp<qsizetype>(start, 0, list.size()));
    if (candidates.isEmpty())
        candidates = co_await fetchFirstTracks();
    if (alive.expired() || candidates.isEmpty())
        co_return false; // no source had anything: the page keeps what it shows
    // Cleared before playing, so a pause left by an earlier wave cannot hold back the first
    // extension. Fifteen tracks leave 14 upcoming, already below the low-water mark.
    cooldownUntil_ = 0;
    PlayOptions options;
    options.context = kWave;
    player_.playQueue(playerCopies(candidates), 0, options);
    // The page asks for a fresh feed the next time it opens.
    catalogue_.update([](CatalogueState& s) { s.isDiscoverLoaded = false; });
    co_return true;
}

QCoro::Task<QList<Track>> WaveRadio::fetchFirstTracks() {
    const std::weak_ptr<int> alive = alive_;
    QList<Track> tracks;
    const QJsonObject firstAsk = waveNextBody({}, settings_.state());
    try {
        tracks = co_await askNext(access_, firstAsk);
    } catch (...) {
        tracks.clear(); // counts as no tracks: the discover list stands in
    }
    // The fallback stands outside the handler because co_await is not allowed inside a catch
    // block.
    if (!tracks.isEmpty() || alive.expired())
        co_return tracks;
    co_await catalogue_.loadDiscover(true);
    if (alive.expired())
        co_return tracks;
    const CatalogueState& catalogue = catalogue_.state();
    // If discover is still empty after the forced load, the catalogue's tracks are used; if those
    // are empty too, startWave() yields false.
    co_return catalogue.discover.isEmpty() ? catalogue.tracks : catalogue.discover;
}

QFuture<bool> WaveRadio::extendWave() {
    if (inFlight_)
        return *inFlight_;
    if (access_.token().isEmpty() || !player_.state().isWave())
        return QtFuture::makeReadyFuture(false);
    const int id = ++lastRequestId_;
    // Set before the request starts, so isExtending() already holds if a player change arrives
    // meanwhile.
    inFlightId_ = id;
    status_.update([](WaveStatus& s) { s.loading = true; });
    QFuture<bool> result = shareTask(runExtension(id));
    // The task may finish before shareTask() returns, and finishExtension() has then cleared the
    // id. Storing the future in that case would hand its old result to later callers.
    if (inFlightId_ == id) // still out: later callers share it
        inFlight_ = result;
    return result;
}

QCoro::Task<bool> WaveRadio::runExtension(int requestId) {
    const std::weak_ptr<int> alive = alive_;
    // Remembered before the wait, to be compared with the value found when the answer arrives.
    const int generation = generation_;
    std::optional<QList<Track>> answer; // unset: the request failed
    try {
        answer = co_await askNext(access_, waveNextBody(player_.state().queue, settings_.state()));
    } catch (...) {
    }
    if (alive.expired())
        co_return false;
    bool grew = false;
    const bool current = generation == generation_;
    // The pause runs from the failure: at 10000 ms it blocks extendWhenLow() until 16000.
    if (!answer) {
        // A request from before a settings change does not pause the new wave.
        if (current)
            cooldownUntil_ = clock_() + wave::kCooldownMs;
    } else if (current && player_.state().isWave()) {
        // Compared with the queue as it is now, which may have changed since the request was sent.
        // Adding accepted ids also drops repeats within the answer.
        QSet<QString> queued;
        for (const Track& track : player_.state().queue)
            queued.insert(track.id);
        QList<Track> fresh;
        for (const Track& track : *answer) {
            if (!queued.contains(track.id)) {
                queued.insert(track.id);
                fresh << fullPlayerCopy(track);
            }
        }
        // An answer made up of known tracks counts as empty; without the pause, the next player
        // change would ask again at once.
        if (fresh.isEmpty()) {
            cooldownUntil_ = clock_() + wave::kCooldownMs;
        } else {
            // The request's id is still set here, so a player change caused by the append cannot
            // start another request.
            player_.appendQueue(fresh);
            grew = true;
        }
    }
    finishExtension(requestId);
    co_return grew;
}

void WaveRadio::finishExtension(int requestId) {
    // An outdated request must leave a newer one alone: if request 2 has replaced request 1, the
    // end of 1 keeps id 2, and loading stays true.
    if (inFlightId_ == requestId) {
        inFlightId_ = 0;
        inFlight_.reset();
    }
    const bool loading = inFlightId_ != 0;
    status_.update([loading](WaveStatus& s) { s.loading = loading; });
}

void WaveRadio::extendWhenLow() {
    const PlayerState& s = player_.state();
    // Runs on each player change, so it must return quickly when nothing is needed. Outside a
    // cooldown, 14 upcoming entries trigger a request and 15 do not.
    if (!s.isWave() || isExtending() || clock_() < cooldownUntil_ ||
        upcomingCount(s) >= wave::kLowWater)
        return;
    extendWave();
}

QCoro::Task<bool> WaveRadio::continueWave() {
    const std::weak_ptr<int> alive = alive_;
    // Tries ignore the cooldown, since playback has nothing left. The first runs at once, the next
    // two after 2000 ms each.
    for (int attempt = 0; attempt < wave::kContinuationTries; ++attempt) {
        if (attempt > 0)
            co_await wait_(wave::kContinuationSpacingMs);
        if (alive.expired() || !player_.state().isWave())
            co_return false;
        if (co_await extendWave())
            co_return true;
        if (alive.expired())
            co_return false;
    }
    co_return false;
}

void WaveRadio::settingsChanged() {
    // An answer still on its way belongs to the old settings: it is discarded on arrival.
    ++generation_;
    // Forgetting the old request lets extendWave() send a new one instead of returning the
    // outdated future.
    inFlightId_ = 0;
    inFlight_.reset();
    cooldownUntil_ = 0;
    catalogue_.loadDiscover(true);
    if (!player_.state().isWave())
        return;
    player_.trimUpcoming(); // the current track plays on
    // If the trim already led to a request through extendWhenLow(), this call joins it.
    extendWave();
}

void WaveRadio::heard(const ListenEvent& event) {
    if (event.context != kWave)
        return;
    // Leaving a disliked track can also produce a listen event, which would add a "skip" to the
    // "dislike" if it came early. The mark is used up by one event.
    if (justDisliked_ && *justDisliked_ == event.track.id) {
        justDisliked_.reset(); // the dislike already said everything about this track
        return;
    }
    if (const auto kind = feedbackKindFor(event))
        sendWaveFeedback(event.track, *kind, event.positionSeconds);
}

void WaveRadio::sendWaveFeedback(const Track& track, const QString& kind, double positionSeconds) {
    if (access_.token().isEmpty())
        return;
    // The task is dropped on purpose: QCoro starts it at once and lets it run to its end
    // unobserved.
    postFeedback(access_, waveFeedbackBody(track, kind, positionSeconds));
}

void WaveRadio::dislikeCurrent() {
    const PlayerState& s = player_.state();
    if (!s.track || !s.isWave() || access_.token().isEmpty())
        return;
    // Set before nextTrack(), whose listen event may arrive during the call.
    justDisliked_ = s.track->id;
    // s refers to the player's live state, so the track and position are read before moving on.
    sendWaveFeedback(*s.track, QStringLiteral("dislike"), s.positionSeconds);
    player_.nextTrack();
}

} // namespace zefo
