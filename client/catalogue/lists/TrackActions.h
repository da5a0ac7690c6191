#pragma once

#include "TrackListModel.h"
#include "qmlsupport/QmlSingleton.h"
#include "store/Subscription.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class LikesStore;
class TrackPlayer;

// What track rows and lists do, the singleton `TrackActions` of Zefo.Catalogue: the player's
// current track and playing flag, starting a list at a row, the menu's queue actions, likes
// and the clipboard copy. Tracks come in as the `track` member of the row fields.
class TrackActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString currentId READ currentId NOTIFY playerChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY playerChanged)
public:
    // No default constructor: QML must take the instance from create(). `likes` may be null.
    TrackActions(TrackPlayer& player, LikesStore* likes, QObject* parent = nullptr);
    ~TrackActions() override;
    static TrackActions* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<TrackActions>::get();
    }

    QString currentId() const;
    bool isPlaying() const;

    // The row was activated: the current track toggles play, any other plays the list from
    // that row (playable tracks only).
    Q_INVOKABLE void start(zefo::TrackListModel* list, int row);
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void playNext(const QVariant& track);
    Q_INVOKABLE void addToQueue(const QVariant& track);
    Q_INVOKABLE void toggleLike(const QVariant& track);
    // Writes the text to the clipboard; a failed write is ignored.
    Q_INVOKABLE void copyText(const QString& text);

Q_SIGNALS:
    void playerChanged();

private:
    TrackPlayer& player_;
    LikesStore* likes_;
    Subscription playerWatch_;
};

} // namespace zefo
