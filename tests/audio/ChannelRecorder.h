#pragma once

#include "audio/AudioChannel.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTest>

// Everything one channel reported, in order, with the time since recording began and the
// channel's playback time at the event.
class ChannelRecorder : public QObject {
public:
    struct Entry {
        zefo::ChannelEvent event;
        qint64 atMs;
        double time;
    };

    explicit ChannelRecorder(zefo::AudioChannel& channel)
        : channel_(channel) {
        clock_.start();
        connect(&channel, &zefo::AudioChannel::channelEvent, this,
                [this](zefo::ChannelEvent event) {
                    entries.append({event, clock_.elapsed(), channel_.currentTime()});
                });
    }

    QList<Entry> entries;

    QStringList names() const {
        QStringList result;
        for (const Entry& e : entries)
            result << zefo::channelEventName(e.event);
        return result;
    }
    // Names without the periodic `timeupdate`.
    QStringList milestones() const {
        QStringList result = names();
        result.removeAll(QStringLiteral("timeupdate"));
        return result;
    }
    int count(zefo::ChannelEvent event) const {
        int n = 0;
        for (const Entry& e : entries)
            n += e.event == event;
        return n;
    }
    // Waits until `event` has been reported `times` times in all.
    bool waitFor(zefo::ChannelEvent event, int timeoutMs = 5000, int times = 1) {
        return QTest::qWaitFor([&] { return count(event) >= times; }, timeoutMs);
    }
    const Entry* last(zefo::ChannelEvent event) const {
        for (auto it = entries.crbegin(); it != entries.crend(); ++it)
            if (it->event == event)
                return &*it;
        return nullptr;
    }
    void clear() { entries.clear(); }

private:
    zefo::AudioChannel& channel_;
    QElapsedTimer clock_;
};
