#pragma once

// The lyrics panel's world for the Qt Quick tests and the screenshot: the shell's singletons,
// the running service, and a player whose current track and position the test sets, with
// the lyrics parts following it as in the program.
#include "PlaybackRigs.h"
#include "ServiceFixture.h"
#include "ShellTestSupport.h"
#include "TrackBuilders.h"
#include "api/ApiClient.h"
#include "player/PlayerStore.h"
#include "services/ServiceAccess.h"

#include <QNetworkAccessManager>

namespace zefo {

class LyricsTestSetup : public QObject {
    Q_OBJECT
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    ShellTestSetup shell_;
    ServiceFixture service_;
    QNetworkAccessManager network_;
    QTemporaryDir dir_;
    std::unique_ptr<ApiClient> api_;
    std::unique_ptr<ServiceAccess> access_;
    std::unique_ptr<FilePreferences> preferences_;
    std::unique_ptr<PlayerStore> player_;
    std::unique_ptr<LyricsRig> lyrics_;
    QString token_;
    Subscription playerWatch_;

public:
    ~LyricsTestSetup() override { playerWatch_.reset(); }

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        shell_.qmlEngineAvailable(engine);
        if (!lyrics_) {
            if (!service_.start())
                qFatal("the service did not start: %s", qPrintable(service_.lastError()));
            token_ = service_.signInAs("listener");
            api_ = std::make_unique<ApiClient>(ApiAddresses(service_.origin()), &network_);
            access_ = std::make_unique<ServiceAccess>(*api_, [this] { return token_; });
            preferences_ = std::make_unique<FilePreferences>(dir_.filePath("prefs.ini"));
            player_ = std::make_unique<PlayerStore>(*preferences_, nullptr);
            lyrics_ = std::make_unique<LyricsRig>(*access_, *player_);
            playerWatch_ =
                player_->subscribe([this](const PlayerState& now, const PlayerState& prev) {
                    if (now.positionSeconds != prev.positionSeconds)
                        emit positionChanged();
                });
        }
        qmlRegisterSingletonInstance("Zefo.TestSupport", 1, 0, "TestPlayer", this);
    }

    // Plays a demo track of the service (t0002: synced lyrics, 200 s) and opens the lyrics.
    Q_INVOKABLE void play(const QString& id, const QString& title, const QString& artist) {
        player_->playQueue({track(id).title(title).artist(artist).seconds(200)}, 0);
        lyrics_->store().open();
    }
    // The position the audio output would report.
    Q_INVOKABLE void setPosition(double seconds) {
        player_->outputEvents().positionChanged(seconds);
    }
    double position() const { return player_->state().positionSeconds; }
    // Start time of a line of the shown lyrics, in seconds.
    Q_INVOKABLE double lineTime(int row) const {
        const auto& lines = lyrics_->view().lines()->lines();
        return row >= 0 && row < lines.size() ? double(lines[row].timeMs.value_or(0)) / 1000 : -1;
    }

signals:
    void positionChanged();
};

} // namespace zefo
