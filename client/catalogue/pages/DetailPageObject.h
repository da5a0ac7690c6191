#pragma once

#include "PageView.h"
#include "lists/TrackListModel.h"
#include "store/Subscription.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace zefo {

class CatalogueStore;
class NavigationHistory;
class PageLoadControl;
class TrackPlayer;
struct Location;

// What the album, artist and playlist pages share: they follow their route's query while it
// is shown (and close when it leaves), follow the session token, and show a header (cover,
// title, description, Play all) over a list of tracks whose rows carry no like button.
// Play all and the rows hand the shown list to the player, playable tracks only.
class DetailPageObject : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the detail pages come from the client")
    Q_PROPERTY(zefo::PageView::Value view READ view NOTIFY viewChanged)
    Q_PROPERTY(QString coverUrl READ coverUrl NOTIFY headerChanged)
    Q_PROPERTY(QString title READ title NOTIFY headerChanged)
    Q_PROPERTY(QString description READ description NOTIFY headerChanged)
    // At least one shown track has a stream.
    Q_PROPERTY(bool canPlay READ canPlay NOTIFY headerChanged)
    Q_PROPERTY(zefo::TrackListModel* tracks READ tracks CONSTANT)
public:
    // The page's reference in a location of its route; empty: nothing to load.
    using ReferenceRule = std::function<QString(const Location&)>;

    ~DetailPageObject() override;

    PageView::Value view() const { return view_; }
    QString coverUrl() const { return header_.coverUrl; }
    QString title() const { return header_.title; }
    QString description() const { return header_.description; }
    bool canPlay() const;
    TrackListModel* tracks() { return &tracks_; }

    // The session token of the moment; an open page loads again for a new one.
    void setToken(const QString& token);
    const QString& reference() const { return reference_; }

    // Plays the shown list from its start.
    Q_INVOKABLE void playAll();

Q_SIGNALS:
    void viewChanged();
    void headerChanged();

protected:
    struct Header {
        QString coverUrl;
        QString title;
        QString description;
        bool operator==(const Header&) const = default;
    };

    DetailPageObject(TrackPlayer& player, QString token, QObject* parent);

    // Called at the end of the page's own constructor: from then on `load` follows the
    // reference of `path` while it is shown, and the token.
    void followRoute(NavigationHistory& history, QString path, ReferenceRule reference,
                     PageLoadControl& load);
    // A change of the catalogue's tracks matches the shown tracks again (refresh()).
    void followCatalogue(CatalogueStore& catalogue);
    // Shows the load's state again; called on every change of it.
    virtual void refresh() = 0;

    // What the page shows now; each tells QML only when it changed.
    void show(PageView::Value view, const Header& header, const QList<Track>& rows);

private:
    void routeChanged(const Location& location);

    TrackPlayer& player_;
    TrackListModel tracks_;
    QString token_;
    QString path_;
    ReferenceRule referenceRule_;
    PageLoadControl* load_ = nullptr;
    QString reference_;
    bool open_ = false;
    PageView::Value view_ = PageView::Loading;
    Header header_;
    Subscription routeWatch_;
    Subscription catalogueWatch_;
};

} // namespace zefo
