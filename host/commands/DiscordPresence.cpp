#include "DiscordPresence.h"

#include "DiscordIpc.h"
#include "host/platform/DiscordIpcEndpoints.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLoggingCategory>
#include <QThread>

Q_LOGGING_CATEGORY(lcDiscord, "zefo.host.discord", QtInfoMsg)

namespace zefo::host {

namespace {

DiscordPresence::Options withDefaults(DiscordPresence::Options options) {
    if (!options.endpoints)
        options.endpoints = discordIpcEndpoints;
    if (!options.nowSeconds)
        options.nowSeconds = [] { return QDateTime::currentSecsSinceEpoch(); };
    options.framesPerWindow = std::max(options.framesPerWindow, 1);
    return options;
}

} // namespace

DiscordPresence::DiscordPresence()
    : DiscordPresence(Options{}) {}

DiscordPresence::DiscordPresence(Options options)
    : options_(withDefaults(std::move(options)))
    , worker_(QThread::create([this] { run(stop_.get_token()); })) {
    worker_->setObjectName(QStringLiteral("discord presence"));
    worker_->start();
}

DiscordPresence::~DiscordPresence() {
    stop_.request_stop();
    worker_->wait();
}

void DiscordPresence::set(const QString& appId, const PresenceTrack& track) {
    const QString id = appId.trimmed();
    if (id.isEmpty())
        return;
    // The progress bar is fixed now, so a frame that waits for the rate still shows it right.
    post({id, discordActivity(track, options_.nowSeconds())});
}

void DiscordPresence::clear() {
    post({QString(), std::nullopt});
}

void DiscordPresence::post(Request request) {
    {
        const std::lock_guard guard(lock_);
        pending_ = std::move(request); // what waited before is no longer wanted
    }
    wake_.notify_all();
}

bool DiscordPresence::waitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock guard(lock_);
    return idle_.wait_for(guard, timeout, [this] { return !pending_ && !busy_; });
}

DiscordPresence::Clock::time_point DiscordPresence::nextFrameAt(Clock::time_point now) {
    while (!sent_.empty() && now - sent_.front() > options_.window)
        sent_.pop_front();
    Clock::time_point at = now;
    if (qsizetype(sent_.size()) >= options_.framesPerWindow)
        at = std::max(at, sent_.front() + options_.window + std::chrono::milliseconds(1));
    if (sent_.size() >= 2)
        at = std::max(at, sent_.back() + options_.window / options_.framesPerWindow);
    return at;
}

void DiscordPresence::run(std::stop_token stop) {
    std::unique_lock guard(lock_);
    while (!stop.stop_requested()) {
        if (!wake_.wait(guard, stop, [this] { return pending_.has_value(); }) ||
            stop.stop_requested())
            break;
        // A clear with no connection sends nothing, so it need not wait for the rate.
        if (pending_->activity || connection_) {
            const Clock::time_point now = Clock::now();
            const Clock::time_point at = nextFrameAt(now);
            if (at > now) {
                wake_.wait_until(guard, stop, at, [] { return false; });
                continue;
            }
        }
        const Request request = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        guard.unlock();
        perform(request, /*mayConnect=*/true);
        guard.lock();
        busy_ = false;
        idle_.notify_all();
    }
    // The end of the process: the last wanted state goes out on the connection there is.
    if (pending_) {
        const Request request = std::move(*pending_);
        pending_.reset();
        guard.unlock();
        perform(request, /*mayConnect=*/false);
        guard.lock();
    }
    // Dropped here, in the thread that used it; like the end of the process, this closes the
    // pipe without a close frame and Discord drops the activity.
    connection_.reset();
    busy_ = false;
    idle_.notify_all();
}

void DiscordPresence::perform(const Request& request, bool mayConnect) {
    if (!request.activity) {
        if (connection_ && !sendActivity(std::nullopt))
            closeConnection(); // Discord drops the activity of a closed connection itself
        return;
    }
    if (connection_ && connection_->clientId() != request.appId)
        closeConnection();
    if (!connection_ && (!mayConnect || !connectTo(request.appId)))
        return;
    if (sendActivity(request.activity))
        return;
    closeConnection();
    // The connection had gone (Discord restarted): once more on a fresh one, so the newest
    // state is not lost until the next change.
    if (mayConnect && connectTo(request.appId) && !sendActivity(request.activity))
        closeConnection();
}

bool DiscordPresence::connectTo(const QString& appId) {
    auto client =
        std::make_unique<DiscordPipeClient>(appId, options_.endpoints(), options_.timeout);
    try {
        client->connect();
    } catch (const DiscordIpcError& error) {
        qCDebug(lcDiscord).noquote() << QStringLiteral("Discord presence unavailable: ") +
                                            QString::fromStdString(error.what());
        return false; // the client releases the pipe
    }
    connection_ = std::move(client);
    return true;
}

bool DiscordPresence::sendActivity(const std::optional<QJsonObject>& activity) {
    const QByteArray frame =
        discordActivityFrame(activity, QCoreApplication::applicationPid(), discordNonce());
    sent_.push_back(Clock::now());
    try {
        connection_->send(frame);
        return true;
    } catch (const DiscordIpcError& error) {
        qCDebug(lcDiscord).noquote()
            << (activity ? QStringLiteral("Failed to set Discord activity: ")
                         : QStringLiteral("Failed to clear Discord activity: ")) +
                   QString::fromStdString(error.what());
        return false;
    }
}

void DiscordPresence::closeConnection() {
    if (connection_)
        connection_->close();
    connection_.reset();
}

} // namespace zefo::host
