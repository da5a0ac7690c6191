#pragma once

#include "DetailPageObject.h"
#include "PageLoad.h"
#include "qmlsupport/QmlSingleton.h"
#include "records/YtmRecords.h"
#include "ui/PerformerLink.h"

class QQmlEngine;
class QJSEngine;

namespace zefo {

class CatalogueStore;
class YtMusicService;

// The album page, the singleton `AlbumPageObject` of Zefo.Catalogue: the album found from
// the route's query, its tracks matched against the catalogue (again whenever the
// catalogue's tracks change, without a new request), and its meta line.
class AlbumPageObject : public DetailPageObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The credited artists as links; when there are none, `artistText` is shown instead.
    Q_PROPERTY(QList<zefo::PerformerLink> artistLinks READ artistLinks NOTIFY metaChanged)
    Q_PROPERTY(QString artistText READ artistText NOTIFY metaChanged)
    Q_PROPERTY(QString year READ year NOTIFY metaChanged) // "" without one
public:
    static inline const QString kPath = QStringLiteral("/album");

    AlbumPageObject(NavigationHistory& history, YtMusicService& ytmusic, CatalogueStore& catalogue,
                    TrackPlayer& player, QString token, QObject* parent = nullptr);
    ~AlbumPageObject() override;
    static AlbumPageObject* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<AlbumPageObject>::get();
    }

    const PageLoad<YtmAlbumPage>& load() const { return load_; }
    QList<PerformerLink> artistLinks() const { return artistLinks_; }
    QString artistText() const { return artistText_; }
    QString year() const { return year_; }

Q_SIGNALS:
    void metaChanged();

protected:
    void refresh() override;

private:
    const CatalogueStore& catalogue_;
    PageLoad<YtmAlbumPage> load_;
    QList<PerformerLink> artistLinks_;
    QString artistText_;
    QString year_;
};

} // namespace zefo
