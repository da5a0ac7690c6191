#include "music/TrackAudio.h"

#include "music/Mp3Encoding.h"

#include <QMetaObject>

namespace music {

namespace {

// The machines this runs on are small and shared: two encodings at most. A prepared track is
// encoded only while nothing else is, so a track asked for starts at once beside it.
constexpr int kWorkers = 2;
constexpr int kPreparingWorkers = 1;
// Tracks prepared but not yet started; older guesses give way to newer ones.
constexpr int kPreparedQueue = 4;

} // namespace

TrackAudio::TrackAudio(int capacity, QObject* parent)
    : QObject(parent)
    , m_capacity(std::max(1, capacity)) {
    m_pool.setMaxThreadCount(kWorkers);
}

TrackAudio::~TrackAudio() {
    m_pool.clear();
    m_pool.waitForDone();
}

void TrackAudio::fetch(const TuneSpec& tune, QObject* context,
                       std::function<void(Mp3Bytes)> ready) {
    const QString key = tune.key();
    if (Mp3Bytes bytes = cached(key)) {
        ready(std::move(bytes));
        return;
    }
    Job& job = enqueue(tune);
    job.asked = true;
    job.waiters.append({context, std::move(ready)});
    startJobs();
}

void TrackAudio::prepare(const TuneSpec& tune) {
    if (cached(tune.key()))
        return;
    enqueue(tune);
    qsizetype waiting = 0;
    for (qsizetype i = m_order.size() - 1; i >= 0; --i) {
        if (m_jobs[m_order[i]].asked || ++waiting <= kPreparedQueue)
            continue;
        m_jobs.remove(m_order[i]);
        m_order.removeAt(i);
    }
    startJobs();
}

Mp3Bytes TrackAudio::cached(const QString& key) {
    for (qsizetype i = 0; i < m_cached.size(); ++i) {
        if (m_cached[i].first == key) {
            m_cached.move(i, 0);
            return m_cached.first().second;
        }
    }
    return {};
}

void TrackAudio::store(const QString& key, Mp3Bytes bytes) {
    m_cached.prepend({key, std::move(bytes)});
    while (m_cached.size() > m_capacity)
        m_cached.removeLast();
}

TrackAudio::Job& TrackAudio::enqueue(const TuneSpec& tune) {
    const QString key = tune.key();
    auto it = m_jobs.find(key);
    if (it == m_jobs.end()) {
        it = m_jobs.insert(key, Job{tune});
        m_order.append(key);
    }
    return *it;
}

// Asked tracks go first, oldest first; prepared ones only while a worker is left over for asks.
void TrackAudio::startJobs() {
    while (m_running < kWorkers) {
        qsizetype pick = -1;
        for (qsizetype i = 0; i < m_order.size() && pick < 0; ++i) {
            if (m_jobs[m_order[i]].asked)
                pick = i;
        }
        if (pick < 0 && !m_order.isEmpty() && m_running < kPreparingWorkers)
            pick = 0;
        if (pick < 0)
            return;
        const QString key = m_order.takeAt(pick);
        ++m_running;
        const TuneSpec tune = m_jobs[key].tune;
        m_pool.start([this, key, tune] {
            auto bytes =
                std::make_shared<const QByteArray>(encodeMp3(Tune(tune.seed, tune.seconds)));
            QMetaObject::invokeMethod(
                this, [this, key, bytes] { finished(key, bytes); }, Qt::QueuedConnection);
        });
    }
}

void TrackAudio::finished(const QString& key, const Mp3Bytes& bytes) {
    --m_running;
    const Job job = m_jobs.take(key);
    const Mp3Bytes result = bytes->isEmpty() ? Mp3Bytes() : bytes;
    if (result)
        store(key, result);
    for (const Waiter& waiter : job.waiters) {
        if (waiter.context)
            waiter.ready(result);
    }
    startJobs();
}

} // namespace music
