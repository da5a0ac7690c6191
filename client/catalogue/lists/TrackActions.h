#pragma once

#include "TrackListModel.h"
#include "qmlsupport/QmlSingleton.h"
#include "store/Subscription.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class LikesStore;
class TrackPlayer;

// What track rows do, the singleton `TrackActions` of Zefo.Catalogue: whether the player
// plays, a press on a row, the menu's queue actions and copy, and the like. A row is named by
// its list and its index there.
class TrackActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY playerChanged)
public:
    // No default constructor: QML must take the instance from create(). `likes` may be null.
    TrackActions(TrackPlayer& player, LikesStore* likes, QObject* parent = nullptr);
    ~TrackActions() override;
    static TrackActions* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<TrackActions>::get();
    }

    bool isPlaying() const;

    // A press on a row: the current track plays or pauses; another playable track starts
    // by the list's start rule; a track without a stream does nothing.
    Q_INVOKABLE void start(zefo::TrackListModel* list, int row);
    // The menu's entries; each takes the row's full player copy.
    Q_INVOKABLE void playNext(zefo::TrackListModel* list, int row);
    Q_INVOKABLE void addToQueue(zefo::TrackListModel* list, int row);
    Q_INVOKABLE void toggleLike(zefo::TrackListModel* list, int row);
    // Where "Go to artist" leads: the first artist's page.
    Q_INVOKABLE QString artistAddress(zefo::TrackListModel* list, int row) const;
    // Writes "artist — title" to the clipboard; a failed write is ignored.
    Q_INVOKABLE void copyTitle(zefo::TrackListModel* list, int row);

Q_SIGNALS:
    void playerChanged();

private:
    // The row's track, or null outside the list.
    static const Track* trackAt(const TrackListModel* list, int row);

    TrackPlayer& player_;
    LikesStore* likes_;
    Subscription playerWatch_;
};

} // namespace zefo
