#pragma once

#include "player/PlayerState.h"
#include "qmlsupport/QmlSingleton.h"
#include "store/Subscription.h"
#include "ui/PerformerLink.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class LikesStore;
class PlayerStore;
class ServiceAccess;

// The QML face of PlayerStore for the player views, the singleton `Player` of Zefo.Playback:
// the current track with its links, the playing state, the volume and the modes, the like of
// the current track, and the actions the controls call.
class PlayerObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Player)
    QML_SINGLETON
    Q_PROPERTY(bool hasTrack READ hasTrack NOTIFY trackChanged)
    Q_PROPERTY(QString trackId READ trackId NOTIFY trackChanged)
    Q_PROPERTY(QString title READ title NOTIFY trackChanged)
    Q_PROPERTY(QString artist READ artist NOTIFY trackChanged)
    Q_PROPERTY(QString album READ album NOTIFY trackChanged)
    Q_PROPERTY(QString coverUrl READ coverUrl NOTIFY trackChanged)
    Q_PROPERTY(double durationSeconds READ durationSeconds NOTIFY trackChanged)
    // Where the title leads: the album page with an album, else the first artist's page.
    Q_PROPERTY(QString titleAddress READ titleAddress NOTIFY trackChanged)
    // The performer line.
    Q_PROPERTY(QList<zefo::PerformerLink> artistLinks READ artistLinks NOTIFY trackChanged)
    // The album page ("" without an album) and the first artist's page, for the menu.
    Q_PROPERTY(QString albumAddress READ albumAddress NOTIFY trackChanged)
    Q_PROPERTY(QString artistAddress READ artistAddress NOTIFY trackChanged)
    // "artist — title", what "Copy title" writes.
    Q_PROPERTY(QString copyText READ copyText NOTIFY trackChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(bool isBuffering READ isBuffering NOTIFY isBufferingChanged)
    Q_PROPERTY(double positionSeconds READ positionSeconds NOTIFY positionSecondsChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY volumeChanged)
    // What the volume controls show: 0 while muted, else the volume.
    Q_PROPERTY(double shownVolume READ shownVolume NOTIFY volumeChanged)
    Q_PROPERTY(bool isShuffled READ isShuffled NOTIFY isShuffledChanged)
    Q_PROPERTY(zefo::RepeatMode::Value repeatMode READ repeatMode NOTIFY repeatModeChanged)
    // The queue is the wave: "Not for me" stands in for shuffle.
    Q_PROPERTY(bool isWave READ isWave NOTIFY isWaveChanged)
    Q_PROPERTY(bool isLiked READ isLiked NOTIFY likeChanged)
    // Liking needs a signed-in session.
    Q_PROPERTY(bool canLike READ canLike NOTIFY likeChanged)
    // The last playback failure, until a track starts: the catalog key of one of the
    // player's own texts (empty for a service's message), and the message as it came.
    Q_PROPERTY(QString failureKey READ failureKey NOTIFY failureChanged)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY failureChanged)

public:
    // `likes` and `access` may be null (no likes, no session).
    PlayerObject(PlayerStore& player, LikesStore* likes, const ServiceAccess* access,
                 QObject* parent = nullptr);
    ~PlayerObject() override;

    // Whether any view of the player can be seen. While none can (the window hidden to the
    // tray or minimised), the position's changes, ten a second while playing, are held back
    // from the views; one follows when they can be seen again. Reads stay current.
    void setViewsShown(bool shown);

    static PlayerObject* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<PlayerObject>::get();
    }

    bool hasTrack() const;
    QString trackId() const;
    QString title() const;
    QString artist() const;
    QString album() const;
    QString coverUrl() const;
    double durationSeconds() const;
    QString titleAddress() const;
    QList<PerformerLink> artistLinks() const;
    QString albumAddress() const;
    QString artistAddress() const;
    QString copyText() const;
    bool isPlaying() const;
    bool isBuffering() const;
    double positionSeconds() const;
    double volume() const;
    bool isMuted() const;
    double shownVolume() const;
    bool isShuffled() const;
    RepeatMode::Value repeatMode() const;
    bool isWave() const;
    bool isLiked() const;
    bool canLike() const;
    QString failureKey() const;
    QString failureMessage() const;

    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void nextTrack();
    Q_INVOKABLE void previousTrack();
    Q_INVOKABLE void toggleShuffle();
    Q_INVOKABLE void cycleRepeat();
    Q_INVOKABLE void seekTo(double seconds);
    Q_INVOKABLE void setVolume(double value);
    Q_INVOKABLE void toggleMute();
    // A wheel turn over a volume control (angle delta, 120 per notch).
    Q_INVOKABLE void wheelVolume(int angleDelta);
    Q_INVOKABLE void toggleLike();
    // Writes "artist — title" to the clipboard; a failed write is ignored.
    Q_INVOKABLE void copyTitle();

Q_SIGNALS:
    void trackChanged();
    void isPlayingChanged();
    void isBufferingChanged();
    void positionSecondsChanged();
    void volumeChanged();
    void isShuffledChanged();
    void repeatModeChanged();
    void isWaveChanged();
    void likeChanged();
    void failureChanged();

private:
    void playerChanged(const PlayerState& now, const PlayerState& prev);
    void refreshLike();

    PlayerStore& player_;
    LikesStore* likes_;
    const ServiceAccess* access_;
    bool isLiked_ = false;
    bool canLike_ = false;
    bool viewsShown_ = true;
    bool positionHeld_ = false;
    Subscription playerWatch_;
    Subscription likesWatch_;
};

} // namespace zefo
