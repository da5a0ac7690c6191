#pragma once

#include "DetailPageObject.h"
#include "PageLoad.h"
#include "ReleaseTile.h"
#include "qmlsupport/QmlSingleton.h"
#include "records/YtmRecords.h"

class QQmlEngine;
class QJSEngine;

namespace zefo {

class CatalogueStore;
class YtMusicService;

// The artist page, the singleton `ArtistPageObject` of Zefo.Catalogue: the artist found
// from the route's query, the top tracks matched against the catalogue (again whenever the
// catalogue's tracks change, without a new request), and the albums and singles as tiles.
class ArtistPageObject : public DetailPageObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<zefo::ReleaseTile> albums READ albums NOTIFY releasesChanged)
    Q_PROPERTY(QList<zefo::ReleaseTile> singles READ singles NOTIFY releasesChanged)
public:
    static inline const QString kPath = QStringLiteral("/artist");

    ArtistPageObject(NavigationHistory& history, YtMusicService& ytmusic, CatalogueStore& catalogue,
                     TrackPlayer& player, QString token, QObject* parent = nullptr);
    ~ArtistPageObject() override;
    static ArtistPageObject* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<ArtistPageObject>::get();
    }

    const PageLoad<YtmArtistPage>& load() const { return load_; }
    QList<ReleaseTile> albums() const { return albums_; }
    QList<ReleaseTile> singles() const { return singles_; }

Q_SIGNALS:
    void releasesChanged();

protected:
    void refresh() override;

private:
    const CatalogueStore& catalogue_;
    PageLoad<YtmArtistPage> load_;
    QList<ReleaseTile> albums_;
    QList<ReleaseTile> singles_;
};

} // namespace zefo
