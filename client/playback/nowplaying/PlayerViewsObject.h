#pragma once

#include "PlayerStyleStore.h"
#include "qmlsupport/QmlSingleton.h"
#include "store/Subscription.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class LyricsStore;
class NowPlayingStore;

// The views' own state for QML, the singleton `PlayerViews` of Zefo.Playback: the player's
// style, whether the full-screen player is open, and the lyrics button shared by the bars.
class PlayerViewsObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlayerViews)
    QML_SINGLETON
    Q_PROPERTY(zefo::PlayerStyle::Value style READ style NOTIFY styleChanged)
    Q_PROPERTY(bool isNowPlayingOpen READ isNowPlayingOpen NOTIFY isNowPlayingOpenChanged)
    Q_PROPERTY(bool lyricsButtonActive READ lyricsButtonActive NOTIFY lyricsButtonActiveChanged)

public:
    PlayerViewsObject(PlayerStyleStore& style, NowPlayingStore& nowPlaying, LyricsStore& lyrics,
                      QObject* parent = nullptr);
    ~PlayerViewsObject() override;

    static PlayerViewsObject* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<PlayerViewsObject>::get();
    }

    PlayerStyle::Value style() const;
    bool isNowPlayingOpen() const;
    bool lyricsButtonActive() const;

    Q_INVOKABLE void setStyle(zefo::PlayerStyle::Value style);
    Q_INVOKABLE void openNowPlaying();
    Q_INVOKABLE void closeNowPlaying();
    // The bars' lyrics button: closes the lyrics while it is active, else opens the lyrics
    // and the full-screen player.
    Q_INVOKABLE void pressLyricsButton();
    // The more menu's "Lyrics": the lyrics and the full-screen player open.
    Q_INVOKABLE void showLyrics();

Q_SIGNALS:
    void styleChanged();
    void isNowPlayingOpenChanged();
    void lyricsButtonActiveChanged();

private:
    void refreshLyricsButton();

    PlayerStyleStore& style_;
    NowPlayingStore& nowPlaying_;
    LyricsStore& lyrics_;
    bool lyricsButtonActive_ = false;
    Subscription styleWatch_;
    Subscription nowPlayingWatch_;
    Subscription lyricsWatch_;
};

} // namespace zefo
