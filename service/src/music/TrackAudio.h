#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace music {

// What a track's audio is synthesized from.
struct TuneSpec {
    QString seed;
    int seconds = 0;

    QString key() const { return seed + QLatin1Char('|') + QString::number(seconds); }
};

using Mp3Bytes = std::shared_ptr<const QByteArray>;

// The MP3 of each track, encoded once on worker threads and kept in a small least-recently-used
// cache shared by every request. A player opens a track with several Range requests; only the
// first waits for the encoder, and never on the event loop.
class TrackAudio : public QObject {
public:
    explicit TrackAudio(int capacity = 12, QObject* parent = nullptr);
    ~TrackAudio() override;

    // Calls `ready` on this object's thread with the track's MP3: at once when it is cached, else
    // once it is encoded (null when the encoder failed). `context` going away cancels the call.
    void fetch(const TuneSpec& tune, QObject* context, std::function<void(Mp3Bytes)> ready);
    // Encodes a track a listener is likely to ask for next, after every track asked for now.
    void prepare(const TuneSpec& tune);

    int cachedCount() const { return int(m_cached.size()); }

private:
    struct Waiter {
        QPointer<QObject> context;
        std::function<void(Mp3Bytes)> ready;
    };
    struct Job {
        TuneSpec tune;
        bool asked = false; // some request waits for it
        QList<Waiter> waiters;
    };

    Mp3Bytes cached(const QString& key);
    void store(const QString& key, Mp3Bytes bytes);
    Job& enqueue(const TuneSpec& tune);
    void startJobs();
    void finished(const QString& key, const Mp3Bytes& bytes);

    const int m_capacity;
    QList<std::pair<QString, Mp3Bytes>> m_cached; // most recently used first
    QHash<QString, Job> m_jobs;
    QList<QString> m_order; // jobs not yet running, oldest first
    int m_running = 0;
    QThreadPool m_pool; // last: joined before the rest goes
};

} // namespace music
