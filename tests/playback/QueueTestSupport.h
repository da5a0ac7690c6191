#pragma once

// The queue panel's world for the Qt Quick tests and the gallery: the shell's singletons, a
// player over a recording output with the `Queue` singleton on it, a wave status the test
// sets by hand, and covers served over loopback HTTP.
#include "LoopbackHttpServer.h"
#include "PlayerRig.h"
#include "ShellTestSupport.h"
#include "TrackBuilders.h"
#include "TrackListTestSupport.h"
#include "queue/QueueObject.h"
#include "ui/CoverImageProvider.h"
#include "wave/WaveStatusStore.h"

#include <QNetworkAccessManager>

namespace zefo {

class QueueTestSetup : public QObject {
    Q_OBJECT
    Q_PROPERTY(int extensions READ extensions NOTIFY extensionsChanged)
    ShellTestSetup shell_;
    LoopbackHttpServer covers_;
    QNetworkAccessManager network_;
    PlayerRig player_;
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
        for (int i = 0; i < count; ++i)
            list << track(QStringLiteral("t%1").arg(i + 1))
                        .title(QString::fromLatin1(titles[i % 12]))
                        .artist(QString::fromLatin1(artists[i % 5]))
                        .seconds(150 + 17 * i)
                        .cover(covers_.origin() + QStringLiteral("/covers/%1.png").arg(i % 8))
                        .stream(QStringLiteral("https://media.example/t%1").arg(i + 1));
        return list;
    }

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        shell_.qmlEngineAvailable(engine);
        engine->addImageProvider(CoverImageProvider::kId, new CoverImageProvider(&network_));
        if (!queue_) {
            queue_ = std::make_unique<QueueObject>(player_.store, waveStatus_, [this] {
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
        player_.store.playQueue(demo(count), start, options);
        while (repeatModeText(player_.store.state().repeatMode) != repeat)
            player_.store.cycleRepeat();
        player_.reports().playRequested();
        waveStatus_.update([](WaveStatus& s) { s.loading = false; });
        player_.output.calls.clear();
        extensions_ = 0;
        emit extensionsChanged();
    }
    Q_INVOKABLE void setWaveLoading(bool loading) {
        waveStatus_.update([loading](WaveStatus& s) { s.loading = loading; });
    }
    // The queue in play order, and the current track.
    Q_INVOKABLE QString order() const { return player_.order(); }
    Q_INVOKABLE QString current() const {
        return player_.store.state().track ? player_.store.state().track->id : QString();
    }
    Q_INVOKABLE QStringList outputCalls() const { return player_.output.calls; }

signals:
    void extensionsChanged();
};

} // namespace zefo
