/*
 * Exchanges the player's queue and position with the service in both directions. Player changes
 * restart a settle timer that ends in a push, and a repeating timer pushes during play; pulls come
 * from start, a new token and the window being shown or focused. The two directions meet in
 * adopted_, which holds back pushes of a pulled queue until it is played here, and in activeAt_,
 * the time of the last push, which keeps older sessions from replacing this device's queue.
 */
#include "SessionSync.h"

#include "player/PlayerStore.h"
#include "prefs/Preferences.h"
#include "services/ServiceAccess.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLoggingCategory>
#include <cmath>

Q_LOGGING_CATEGORY(lcSessionSync, "zefo.playback.session", QtInfoMsg)

namespace zefo {

namespace {

// A missing, unreadable or non-positive value gives 0, which makes this device look idle since the
// epoch, so its own activity does not stand in the way of a pulled session.
qint64 readActiveAt(const Preferences& preferences) {
    bool ok = false;
    const qint64 value =
        preferences.get(SessionSync::kActiveAtKey).value_or(QString()).toLongLong(&ok);
    return ok && value > 0 ? value : 0;
}

// A change worth a push: another track, playing or not, a new order, another cursor or
// context, or a jump of the position (a seek, not the ticking of play).
bool worthPushing(const PlayerState& now, const PlayerState& prev) {
    const auto id = [](const PlayerState& s) {
        return s.track ? std::optional<QString>(s.track->id) : std::nullopt;
    };
    // A position going from 40 to 41 s is ordinary play, while 40 to 44 s counts as a jump.
    return id(now) != id(prev) || now.isPlaying != prev.isPlaying || now.order != prev.order ||
           now.cursor != prev.cursor || now.context != prev.context ||
           std::abs(now.positionSeconds - prev.positionSeconds) > 3;
}

} // namespace

SessionSync::SessionSync(const ServiceAccess& access, PlayerStore& player, Preferences& preferences,
                         DeviceIdentity device, Clock clock, QObject* parent)
    : QObject(parent)
    , access_(access)
    , player_(player)
    , preferences_(preferences)
    , device_(std::move(device))
    , clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); }))
    , activeAt_(readActiveAt(preferences)) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { pushSession(); });
    whilePlaying_.setInterval(kPlayingPushMs);
    connect(&whilePlaying_, &QTimer::timeout, this, [this] {
        if (player_.state().isPlaying)
            pushSession();
    });
    firstPull_.setSingleShot(true);
    firstPull_.setInterval(kFirstPullMs);
    connect(&firstPull_, &QTimer::timeout, this, [this] { pullSession(true); });
}

SessionSync::~SessionSync() = default;

void SessionSync::start() {
    playerWatch_ = player_.subscribe(
        [this](const PlayerState& now, const PlayerState& prev) { playerChanged(now, prev); });
    // A player that is already playing may not report a change from paused to playing, so the
    // timer is started here.
    if (player_.state().isPlaying)
        whilePlaying_.start();
    firstPull_.start();
}

void SessionSync::playerChanged(const PlayerState& now, const PlayerState& prev) {
    if (now.isPlaying && !prev.isPlaying)
        adopted_ = false; // played here: from now on it is this device's own queue
    if (now.isPlaying != prev.isPlaying) {
        if (now.isPlaying)
            whilePlaying_.start();
        else
            whilePlaying_.stop();
    }
    // Each further change restarts the wait, so a burst of skips ends in one push 1.5 s after the
    // last.
    if (now.track && worthPushing(now, prev))
        settle_.start();
}

void SessionSync::pushSession(bool onHiding) {
    // Returning before activeAt_ is touched matters: an adopted queue not yet played here must not
    // count as activity of this device.
    if (access_.token().isEmpty() || adopted_)
        return;
    const std::optional<QJsonObject> snapshot =
        buildSnapshot(player_.state(), device_, onHiding ? kHidingWindow : kNormalWindow);
    if (!snapshot)
        return;
    // Recorded before the request and kept even if it fails, since it marks local activity;
    // storing it lets it survive a restart.
    activeAt_ = clock_();
    preferences_.set(kActiveAtKey, QString::number(activeAt_));
    const int entries = int(snapshot->value(QStringLiteral("queue")).toArray().size());
    // The task is not awaited. The coroutine owns its copy of the snapshot, so it can go on after
    // this method returns.
    put(*snapshot, onHiding);
    Q_EMIT pushed(onHiding, entries);
}

QCoro::Task<> SessionSync::put(QJsonObject snapshot, bool keepalive) {
    // Nothing of this object is touched after the request: a keepalive push outlives it.
    try {
        if (keepalive)
            co_await access_.sendKeepalive(QStringLiteral("PUT"), QStringLiteral("/player/session"),
                                           snapshot);
        else
            co_await access_.send(QStringLiteral("PUT"), QStringLiteral("/player/session"),
                                  snapshot);
    } catch (...) {
        // Background traffic: the next change or the next 15 s pushes again.
    }
}

QCoro::Task<> SessionSync::pullSession(bool forced) {
    const QString token = access_.token();
    if (token.isEmpty())
        co_return;
    const qint64 now = clock_();
    if (!forced && lastPullAt_ >= 0 && now - lastPullAt_ < kPullSpacingMs)
        co_return;
    // Stamped before the playing check, so an attempt dropped because music plays also counts
    // towards the 10 s spacing, as do forced pulls.
    lastPullAt_ = now;
    if (player_.state().isPlaying)
        co_return;

    // This object can be destroyed while the request is awaited, so after resuming, `alive` has to
    // be tested before any member is read.
    std::weak_ptr<int> alive = alive_;
    std::optional<PullAnswer> answer;
    try {
        const QString path =
            QStringLiteral("/player/session?device_id=") + encodeComponent(device_.id);
        answer = parsePullAnswer(co_await access_.get(path));
    } catch (...) {
        co_return; // no answer: the next trigger asks again
    }
    // Gone, signed out or in again meanwhile, or started playing: the answer is stale.
    if (alive.expired() || access_.token() != token || player_.state().isPlaying)
        co_return;
    if (!answer) {
        qCDebug(lcSessionSync) << "malformed session answer ignored";
        co_return;
    }
    if (!answer->session)
        co_return;
    const PulledSession& session = *answer->session;
    const QString key = session.key();
    // Both times come from the service, so a wrong device clock does not distort the age; a
    // negative difference becomes 0.
    const double elapsed = std::max(0.0, answer->now - session.updatedAt.toDouble());
    if (!shouldAdopt(clock_(), activeAt_, elapsed, key, lastAdoptedKey_))
        co_return;
    // Recorded before adopting, so the same push is not taken up twice, even when its queue is
    // empty and adoptSession leaves the player alone.
    lastAdoptedKey_ = key;
    adoptSession(session, elapsed);
    Q_EMIT adoptedSession(key);
}

void SessionSync::adoptSession(const PulledSession& session, double elapsedSeconds) {
    if (session.queue.isEmpty())
        return;
    const AdoptionPoint point = adoptionPoint(session, elapsedSeconds);
    // The change playQueue makes can start the settle timer; pushSession then finds this flag set
    // and does not send the queue back.
    adopted_ = true;
    PlayOptions options;
    if (session.context == QStringLiteral("wave"))
        options.context = QStringLiteral("wave");
    // A position of up to one second is dropped and the track starts from its beginning.
    if (point.positionSeconds > 1)
        options.startAt = point.positionSeconds;
    // The pulled queue is already in play order and point.index counts in that order, so it must
    // not be rearranged.
    options.keepOrder = true;
    options.autoplay = false;
    player_.playQueue(session.queue, point.index, options);
}

void SessionSync::tokenChanged(const QString& now, const QString& prev) {
    if (now == prev)
        return;
    if (now.isEmpty()) {
        // Signed out: nothing of the last account is pushed later.
        settle_.stop();
        adopted_ = false;
        return;
    }
    // Forced, because a pull made for the previous token may lie less than 10 s back.
    pullSession(true);
}

void SessionSync::windowHidden() {
    pushOnHiding();
}

void SessionSync::aboutToClose() {
    pushOnHiding();
}

void SessionSync::pushOnHiding() {
    if (!player_.state().track)
        return;
    // The hiding push carries the current state, so a pending settle push would only repeat it.
    settle_.stop();
    pushSession(true);
}

// Unforced like windowFocused, so when both arrive together the spacing lets one request through.
void SessionSync::windowShown() {
    pullSession();
}

void SessionSync::windowFocused() {
    pullSession();
}

} // namespace zefo
