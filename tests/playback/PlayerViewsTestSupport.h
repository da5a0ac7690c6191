#pragma once

// The player views' world for the Qt Quick tests and the gallery: the shell's singletons,
// the running service, and the music stores as the program composes them (the likes, the
// lyrics, the wave and the views' own stores), with the player's audio going to a recording
// output so that nothing needs a sound device.
#include "RecordingOutput.h"
#include "ServiceFixture.h"
#include "ShellTestSupport.h"
#include "TrackBuilders.h"
#include "api/ApiClient.h"
#include "app/MusicStores.h"
#include "app/QmlSingletons.h"
#include "ui/CoverImageProvider.h"

#include <QNetworkAccessManager>

namespace zefo {

class PlayerViewsTestSetup : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString currentId READ currentId NOTIFY currentIdChanged)
    ShellTestSetup shell_;
    ServiceFixture service_;
    QNetworkAccessManager network_;
    QTemporaryDir dir_;
    std::unique_ptr<ApiClient> api_;
    std::unique_ptr<FilePreferences> preferences_;
    std::unique_ptr<MusicStores> music_;
    RecordingOutput output_;
    QString token_;
    Subscription playerWatch_;

    // Demo tracks of the service: t0002 has synced lyrics and two credited performers here.
    Track demo(int n) const {
        static const QStringList titles{"Harbour Lights", "Slow Satellites", "Static Bloom",
                                        "Rainy Desk", "Paper Lanterns"};
        const QString id = QStringLiteral("t%1").arg(n + 2, 4, 10, QLatin1Char('0'));
        return track(id)
            .title(titles[n % titles.size()])
            .artist(n == 0 ? QStringLiteral("Lantern Hall, Mira Vale")
                           : QStringLiteral("Lantern Hall"))
            .album("Night Ferries")
            .seconds(200)
            .cover(service_.origin() + QStringLiteral("/media/covers/") + id + ".svg")
            .stream(service_.origin() + QStringLiteral("/media/tracks/") + id + "/source");
    }

public:
    ~PlayerViewsTestSetup() override { playerWatch_.reset(); }

    MusicStores& music() { return *music_; }

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        shell_.qmlEngineAvailable(engine);
        engine->addImageProvider(CoverImageProvider::kId, new CoverImageProvider(&network_));
        if (!music_) {
            if (!service_.start())
                qFatal("the service did not start: %s", qPrintable(service_.lastError()));
            token_ = service_.signInAs("listener");
            api_ = std::make_unique<ApiClient>(ApiAddresses(service_.origin()), &network_);
            preferences_ = std::make_unique<FilePreferences>(dir_.filePath("prefs.ini"));
            music_ = std::make_unique<MusicStores>(*api_, *preferences_, [this] { return token_; });
            registerMusicSingletons(*music_);
            music_->player().setOutput(&output_);
            playerWatch_ =
                music_->player().subscribe([this](const PlayerState& now, const PlayerState& prev) {
                    if (now.track != prev.track)
                        emit currentIdChanged();
                });
        }
        qmlRegisterSingletonInstance("Zefo.TestSupport", 1, 0, "TestPlayer", this);
    }

public:
    // Plays `count` demo tracks from the first, as an ordinary queue or as the wave.
    Q_INVOKABLE void play(int count, bool wave) {
        QList<Track> tracks;
        for (int i = 0; i < count; ++i)
            tracks << demo(i);
        PlayOptions options;
        if (wave)
            options.context = QStringLiteral("wave");
        music_->player().playQueue(tracks, 0, options);
        music_->player().outputEvents().playRequested();
    }
    Q_INVOKABLE void next() { music_->player().nextTrack(); }
    // Playback of the current track failed with this message.
    Q_INVOKABLE void fail(const QString& message) {
        music_->player().outputEvents().failed(message);
    }
    Q_INVOKABLE QStringList outputCalls() const { return output_.calls; }
    // Nothing current any more.
    Q_INVOKABLE void stop() { music_->player().resetForSignOut(); }
    Q_INVOKABLE void setBuffering(bool on) { music_->player().outputEvents().bufferingChanged(on); }
    Q_INVOKABLE void setPosition(double seconds) {
        music_->player().outputEvents().positionChanged(seconds);
    }
    Q_INVOKABLE void setVolume(double volume) { music_->player().setVolume(volume); }
    Q_INVOKABLE void setLyricsOpen(bool open) {
        if (open)
            music_->lyrics().open();
        else
            music_->lyrics().close();
    }
    QString currentId() const {
        const auto& track = music_->player().state().track;
        return track ? track->id : QString();
    }

signals:
    void currentIdChanged();
};

} // namespace zefo
