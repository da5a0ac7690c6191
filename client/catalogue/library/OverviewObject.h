#pragma once

#include "CardEntry.h"
#include "OverviewFeed.h"
#include "qmlsupport/QmlSingleton.h"
#include "records/YtmRecords.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class CardPlays;
class CatalogueService;
class ServiceAccess;
class YtMusicService;

// The overview feed at the head of the library screen, the singleton `Overview` of
// Zefo.Catalogue: the playlist cards (the service's featured playlists, then the ten
// editorial cards) and the release cards (the service's new releases, then YouTube Music's).
// It loads on every opening and whenever the token changes, the service's feed and the
// shared explore data together; each part shows when it arrives, and a part that fails
// stays away.
class OverviewObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Overview)
    QML_SINGLETON
    Q_PROPERTY(QList<zefo::CardEntry> playlists READ playlists NOTIFY playlistsChanged)
    Q_PROPERTY(QList<zefo::CardEntry> releases READ releases NOTIFY releasesChanged)
public:
    OverviewObject(const ServiceAccess& access, const CatalogueService& catalogue,
                   YtMusicService& ytmusic, CardPlays& plays, QObject* parent = nullptr);
    ~OverviewObject() override;
    static OverviewObject* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<OverviewObject>::get();
    }

    QList<CardEntry> playlists() const { return playlists_; }
    QList<CardEntry> releases() const { return releases_; }

    void open();
    void close();
    // The session's token changed: the feed is cleared, and loaded again while open.
    void tokenChanged();

    Q_INVOKABLE void playPlaylist(int index);
    Q_INVOKABLE void playRelease(int index);

Q_SIGNALS:
    void playlistsChanged();
    void releasesChanged();

private:
    void load();
    QCoro::Task<> loadFeed(int visit);
    QCoro::Task<> loadExplore(int visit);
    void show();

    const ServiceAccess& access_;
    const CatalogueService& catalogue_;
    YtMusicService& ytmusic_;
    CardPlays& plays_;
    bool open_ = false;
    int visit_ = 0;
    OverviewFeed feed_;
    QList<YtmAlbum> ytmReleases_;
    QList<CardEntry> playlists_;
    QList<CardEntry> releases_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace zefo
