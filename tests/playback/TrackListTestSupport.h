#pragma once

// The track list's world for the Qt Quick tests and the screenshot: the shell's singletons, a
// player store over a recording output with the track lists wired to it, the cover provider
// over a loopback HTTP server that serves demo covers, and demo lists.
#include "LoopbackHttpServer.h"
#include "PlaybackRigs.h"
#include "PlayerRig.h"
#include "ShellTestSupport.h"
#include "TrackBuilders.h"
#include "lists/TrackListModel.h"
#include "ui/CoverImageProvider.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QNetworkAccessManager>
#include <QPainter>

namespace zefo {

class TrackListTestSetup : public QObject {
    Q_OBJECT
    Q_PROPERTY(zefo::TrackListModel* tracks READ tracks CONSTANT)
    Q_PROPERTY(zefo::TrackListModel* many READ many CONSTANT)
    Q_PROPERTY(QString coverOrigin READ coverOrigin CONSTANT)
    ShellTestSetup shell_;
    LoopbackHttpServer covers_;
    QNetworkAccessManager network_;
    PlayerRig player_;
    std::unique_ptr<TrackListRig> parts_;
    // The lists follow the player for their current rows.
    std::unique_ptr<TrackListModel> tracks_;
    std::unique_ptr<TrackListModel> many_;

    static Track demo(const QString& id, const QString& title, const QString& artist,
                      const QString& album, double duration, const QString& cover, bool stream) {
        TrackBuilder demo = track(id).title(title).artist(artist).seconds(duration).noStream();
        if (!album.isEmpty())
            demo.album(album);
        if (!cover.isEmpty())
            demo.cover(cover);
        if (stream)
            demo.stream(QStringLiteral("https://media.example/") + id);
        return demo;
    }

public:
    // A PNG of a diagonal gradient, a cover for the loopback server.
    static QByteArray coverPng(QColor from, QColor to) {
        QImage image(160, 160, QImage::Format_ARGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 160, 160);
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        painter.fillRect(image.rect(), gradient);
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    TrackListTestSetup() {
        covers_.answer("/covers/1.png", {200, coverPng("#2b5876", "#4e4376"), "image/png"});
        covers_.answer("/covers/2.png", {200, coverPng("#56eea0", "#1d6b46"), "image/png"});
        covers_.answer("/covers/3.png", {200, coverPng("#f7971e", "#c0392b"), "image/png"});
        covers_.answer("/covers/4.png", {200, coverPng("#8e9eab", "#3a4750"), "image/png"});
    }

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        shell_.qmlEngineAvailable(engine);
        engine->addImageProvider(CoverImageProvider::kId, new CoverImageProvider(&network_));
        if (!parts_) {
            parts_ = std::make_unique<TrackListRig>(player_.store, nullptr);
            tracks_ = std::make_unique<TrackListModel>(nullptr, &parts_->player());
            many_ = std::make_unique<TrackListModel>(nullptr, &parts_->player());
            reset();
        }
        qmlRegisterSingletonInstance("Zefo.TestSupport", 1, 0, "TestTracks", this);
    }

public:
    TrackListModel* tracks() { return tracks_.get(); }
    TrackListModel* many() { return many_.get(); }
    QString coverOrigin() const { return covers_.origin(); }

    // The demo list: row 1 current and playing and liked, row 2 without a stream, row 3 with a
    // broken cover and no duration, row 4 with a long title.
    Q_INVOKABLE void reset() {
        const QString c = covers_.origin() + QStringLiteral("/covers/");
        tracks_->setTracks({
            demo("t0001", "Harbour Lights", "Lantern Hall", "Night Ferries", 201, c + "1.png",
                 true),
            demo("t0002", "Slow Satellites", "Lantern Hall, Mira Vale", "Night Ferries", 187,
                 c + "2.png", true),
            demo("t0003", "Static Bloom", "Paper Moons", "Quiet Rooms", 240, c + "3.png", false),
            demo("t0004", "Rainy Desk", "Paper Moons", "", 0, c + "missing.png", true),
            demo("t0005", "An Unreasonably Long Title For A Song That Will Never Fit Its Row",
                 "Orchestra of the Northern Harbour, Choir of Many Voices", "Collected Works",
                 185.9, c + "4.png", true),
        });
        tracks_->setLikedIds({"t0002"});
        player_.store.playQueue({}, 0);
        parts_->actions().start(tracks_.get(), 1);
        player_.reports().playRequested();
        player_.output.calls.clear();
    }
    // `count` generated rows in `many`.
    Q_INVOKABLE void fill(int count) {
        QList<Track> list;
        for (int i = 0; i < count; ++i)
            list << demo(QStringLiteral("m%1").arg(i), QStringLiteral("Track %1").arg(i),
                         QStringLiteral("Artist %1").arg(i % 17), QStringLiteral("Album"), 180, {},
                         true);
        many_->setTracks(list);
    }
    // Rows in `many` with these titles, one each.
    Q_INVOKABLE void showTitles(const QStringList& titles) {
        QList<Track> list;
        for (const QString& title : titles)
            list << demo(QStringLiteral("h%1").arg(list.size()), title, QStringLiteral("Artist"),
                         QStringLiteral("Album"), 180, {}, true);
        many_->setTracks(list);
    }
    // The queue in play order.
    Q_INVOKABLE QString queueIds() const { return player_.order(); }
    Q_INVOKABLE QStringList outputCalls() const { return player_.output.calls; }
    Q_INVOKABLE QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
};

} // namespace zefo
