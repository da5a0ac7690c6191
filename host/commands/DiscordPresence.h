#pragma once

#include "DiscordActivity.h"

#include <QJsonObject>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

class QThread;

namespace zefo::host {

class DiscordPipeClient;

// The Discord presence bridge: at most one IPC connection, opened on the first set and
// reused while the application id stays the same. All pipe work runs on one worker thread,
// so a Discord that is slow or silent never holds up the window; `set` and `clear` only
// hand the worker the wanted state and return.
//
// Discord takes about five activity updates per 20 seconds and drops the rest, so requests
// are coalesced: only the newest waiting one is sent, no more than `framesPerWindow` frames
// go out in any `window`, and once two have gone out in a window the next ones are spread
// evenly over it, so that after a burst of skips the newest state shows within
// window / framesPerWindow.
class DiscordPresence {
public:
    struct Options {
        std::function<QStringList()> endpoints; // default: discordIpcEndpoints()
        std::function<qint64()> nowSeconds;     // Unix time for the progress bar
        int framesPerWindow = 5;
        std::chrono::milliseconds window = std::chrono::seconds(20);
        std::chrono::milliseconds timeout = std::chrono::seconds(2); // per connect, per write
    };

    DiscordPresence();
    explicit DiscordPresence(Options options);
    // Sends the state still waiting, if there is a connection for it (without waiting for
    // the rate), then stops the worker. The end of the process closes the connection.
    ~DiscordPresence();
    DiscordPresence(const DiscordPresence&) = delete;
    DiscordPresence& operator=(const DiscordPresence&) = delete;

    // Shows `track` under `appId`. An application id of only white space does nothing.
    void set(const QString& appId, const PresenceTrack& track);
    // Removes the activity; without a connection, nothing is sent.
    void clear();
    // Waits until the worker has nothing left to do; false on timeout.
    bool waitUntilIdle(std::chrono::milliseconds timeout);

private:
    struct Request {
        QString appId;
        std::optional<QJsonObject> activity; // none: clear
    };
    using Clock = std::chrono::steady_clock;

    void post(Request request);
    void run(std::stop_token stop);
    void perform(const Request& request, bool mayConnect);
    bool connectTo(const QString& appId);
    bool sendActivity(const std::optional<QJsonObject>& activity);
    void closeConnection();
    Clock::time_point nextFrameAt(Clock::time_point now);

    Options options_;
    std::mutex lock_; // guards pending_ and busy_
    std::condition_variable_any wake_;
    std::condition_variable_any idle_;
    std::optional<Request> pending_;
    bool busy_ = false;
    // The worker's own.
    std::unique_ptr<DiscordPipeClient> connection_;
    std::deque<Clock::time_point> sent_;
    std::stop_source stop_;
    // A QThread, not a plain thread: the socket's notifiers want a thread with an event
    // dispatcher. Last: starts once everything above exists.
    std::unique_ptr<QThread> worker_;
};

} // namespace zefo::host
