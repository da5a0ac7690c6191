#pragma once

// The queue panel's world for the Qt Quick tests and the gallery: the shell's singletons, a
// player over a recording output with the `Queue` singleton on it, a wave status the test
// sets by hand, and covers served over loopback HTTP.
#include "LoopbackHttpServer.h"
#include "RecordingOutput.h"
#include "ShellTestSupport.h"
#include "TrackListTestSupport.h"
#include "player/PlayerStore.h"
#include "queue/QueueObject.h"
#include "ui/CoverImageProvider.h"
#include "wave/WaveStatusStore.h"

#include <QNetworkAccessManager>

namespace zefo {

class QueueTestSetup : public QObject {
    Q_OBJECT
    Q_PROPERTY(int extensions READ extensions NOTIFY extensionsChanged)
    ShellTestSetup shell_;
    QTemporaryDir dir_;
    LoopbackHttpServer covers_;
    QNetworkAccessManager network_;
    std::unique_ptr<FilePreferences> preferences_;
    RecordingOutput output_;
    std::unique_ptr<PlayerStore> player_;
    WaveStatusStore waveStatus_;
    std::unique_ptr<QueueObject> queue_;
    int extensions_ = 0;

public:
    QueueTestSetup() {
        for (int i = 0; i < 8; ++i)
            covers_.answer(QStringLiteral("/covers/%1.png").arg(i).toUtf8(),
                           {200,
                            TrackListTestSetup::coverPng(QColor::fromHsv(i * 45, 150, 220),
                                                         QColor::fromHsv(i * 45 + 60, 200, 110)),
                            "image/png"});
    }

    int extensions() const { return extensions_; }

    // Demo tracks t1…tN with covers, one of them by two artists.
    QList<Track> demo(int count) const {
        static const char* const titles[] = {"Harbour Lights", "Slow Satellites", "Static Bloom",
                                             "Rainy Desk",     "Paper Boats",     "Glass Orchard",
                                             "Low Tide Radio", "Northern Line",   "Salt and Amber",
                                             "Night Ferries",  "Lantern Weather", "Quiet Rooms"};
        static const char* const artists[] = {"Lantern Hall", "Mira Vale", "Paper Moons",
                                              "Lantern Hall, Mira Vale", "Orchestra North"};
        QList<Track> list;
        for (int i = 0; i < count; ++i) {
            Track track;
            track.id = QStringLiteral("t%1").arg(i + 1);
            track.title = QString::fromLatin1(titles[i % 12]);
            track.artist = QString::fromLatin1(artists[i % 5]);
            track.durationSeconds = 150 + 17 * i;
            track.coverUrl = covers_.origin() + QStringLiteral("/covers/%1.png").arg(i % 8);
            track.streamUrl = QStringLiteral("https://media.example/t%1").arg(i + 1);
            list << track;
        }
        return list;
    }

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        shell_.qmlEngineAvailable(engine);
        engine->addImageProvider(CoverImageProvider::kId, new CoverImageProvider(&network_));
        if (!queue_) {
            preferences_ = std::make_unique<FilePreferences>(dir_.filePath("prefs.ini"));
            player_ = std::make_unique<PlayerStore>(*preferences_, nullptr);
            player_->setOutput(&output_);
            queue_ = std::make_unique<QueueObject>(*player_, waveStatus_, [this] {
                ++extensions_;
                emit extensionsChanged();
            });
            QmlSingleton<QueueObject>::set(queue_.get());
        }
        qmlRegisterSingletonInstance("Zefo.TestSupport", 1, 0, "TestQueue", this);
    }

public:
    // `count` demo tracks from the `start`th (0-based), repeat "off" or "all", optionally as
    // the wave; playing.
    Q_INVOKABLE void play(int count, int start, const QString& repeat, bool wave = false) {
        PlayOptions options;
        if (wave)
            options.context = QStringLiteral("wave");
        player_->playQueue(demo(count), start, options);
        while (repeatModeText(player_->state().repeatMode) != repeat)
            player_->cycleRepeat();
        player_->outputPlays();
        waveStatus_.update([](WaveStatus& s) { s.loading = false; });
        output_.calls.clear();
        extensions_ = 0;
        emit extensionsChanged();
    }
    Q_INVOKABLE void setWaveLoading(bool loading) {
        waveStatus_.update([loading](WaveStatus& s) { s.loading = loading; });
    }
    // The queue in play order, and the current track.
    Q_INVOKABLE QString order() const {
        QStringList ids;
        const PlayerState& state = player_->state();
        for (int i = 0; i < state.order.size(); ++i)
            ids << state.entryAt(i)->id;
        return ids.join(' ');
    }
    Q_INVOKABLE QString current() const {
        return player_->state().track ? player_->state().track->id : QString();
    }
    Q_INVOKABLE QStringList outputCalls() const { return output_.calls; }

signals:
    void extensionsChanged();
};

} // namespace zefo
