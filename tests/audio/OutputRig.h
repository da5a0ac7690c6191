#pragma once

#include "MediaSource.h"
#include "MemoryPreferences.h"
#include "TrackBuilders.h"
#include "api/ApiClient.h"
#include "audio/MpvChannel.h"
#include "audio/PlaybackOutput.h"
#include "audio/TransitionsStore.h"
#include "player/PlayerStore.h"
#include "services/ServiceAccess.h"

#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

// A player with the real audio output on libmpv channels (null sound device by default)
// against the substitute service, signed in as the demo listener.
struct OutputRig {
    ServiceFixture& service;
    QTemporaryDir dir; // for a test's own files
    MemoryPreferences preferences;
    QNetworkAccessManager network;
    zefo::ApiClient api{zefo::ApiAddresses(service.origin()), &network};
    QString token;
    zefo::ServiceAccess access{api, [this] { return token; }};
    zefo::TransitionsStore transitions{preferences};
    // Sound devices of the two channels, in the order they are made.
    QList<zefo::MpvChannelOptions> channelOptions{{QStringLiteral("null"), {}},
                                                  {QStringLiteral("null"), {}}};
    std::unique_ptr<zefo::PlayerStore> player;
    std::unique_ptr<zefo::PlaybackOutput> output;
    QStringList listens; // "<reason> <track id>"
    zefo::Subscription stopListening;

    explicit OutputRig(ServiceFixture& fixture, const QString& mode = QStringLiteral("2"))
        : service(fixture) {
        token = service.signInAs("listener");
        transitions.setMode(mode);
    }
    ~OutputRig() {
        stopListening.reset();
        if (player)
            player->setOutput(nullptr);
        output.reset();
    }

    // Made separately so that a test can store a session first.
    void build() {
        player = std::make_unique<zefo::PlayerStore>(preferences, &access);
        int made = 0;
        output = std::make_unique<zefo::PlaybackOutput>(
            player->outputEvents(), transitions, &access, [this, made]() mutable {
                return std::make_unique<zefo::MpvChannel>(channelOptions.value(made++));
            });
        player->setOutput(output.get());
        stopListening = player->subscribeListen([this](const zefo::ListenEvent& event) {
            listens << zefo::listenReasonText(event.reason) + u' ' + event.track.id;
        });
    }

    // A track of the service, played from its media address.
    zefo::Track track(const QString& id) {
        return TrackBuilder(id).seconds(std::round(media::trackSeconds(service, id))).noStream();
    }
    QList<zefo::Track> tracks(const QStringList& ids) {
        QList<zefo::Track> list;
        for (const QString& id : ids)
            list << track(id);
        return list;
    }

    const zefo::PlayerState& state() const { return player->state(); }
    QString current() const { return state().track ? state().track->id : QStringLiteral("none"); }
    zefo::AudioChannel* active() const { return output->activeChannel(); }
    zefo::AudioChannel* standby() const { return output->standbyChannel(); }
    double volumeSquared() const { return state().volume * state().volume; }
    // Seconds left on the active channel, when it knows its length.
    double remaining() const {
        return active() ? active()->duration() - active()->currentTime() : NAN;
    }
    // Starts `ids` at `secondsBeforeEnd` before the end of the first track.
    void playNear(const QStringList& ids, double secondsBeforeEnd) {
        const QList<zefo::Track> list = tracks(ids);
        zefo::PlayOptions options;
        options.startAt = list.first().durationSeconds - secondsBeforeEnd;
        player->playQueue(list, 0, options);
    }
};
