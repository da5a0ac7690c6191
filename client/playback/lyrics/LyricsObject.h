#pragma once

#include "LyricLinesModel.h"
#include "LyricsRules.h"
#include "qmlsupport/QmlSingleton.h"
#include "store/Subscription.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class LyricsStore;
class PlayerStore;
struct PlayerState;

// The QML face of LyricsStore, the singleton `Lyrics` of Zefo.Playback: the store's fields,
// what the panel shows for the current track (`content`), its lines and the line being sung.
class LyricsObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Lyrics)
    QML_SINGLETON
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
    Q_PROPERTY(QString trackId READ trackId NOTIFY trackIdChanged)
    Q_PROPERTY(zefo::LyricsStatus::Value status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool synced READ synced NOTIFY lyricsChanged)
    Q_PROPERTY(bool instrumental READ instrumental NOTIFY lyricsChanged)
    Q_PROPERTY(QString source READ source NOTIFY lyricsChanged)
    Q_PROPERTY(QString provider READ provider NOTIFY lyricsChanged)
    Q_PROPERTY(zefo::LyricsContent::Value content READ content NOTIFY contentChanged)
    Q_PROPERTY(LyricLinesModel* lines READ lines CONSTANT)
    // The line being sung (synced lyrics of the current track only), or −1.
    Q_PROPERTY(int activeIndex READ activeIndex NOTIFY activeIndexChanged)

public:
    LyricsObject(LyricsStore& store, PlayerStore& player, QObject* parent = nullptr);
    ~LyricsObject() override;

    static LyricsObject* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<LyricsObject>::get();
    }

    bool isOpen() const;
    QString trackId() const;
    LyricsStatus::Value status() const;
    bool synced() const;
    bool instrumental() const;
    QString source() const;
    QString provider() const;
    LyricsContent::Value content() const { return content_; }
    LyricLinesModel* lines() { return &lines_; }
    int activeIndex() const { return activeIndex_; }

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    Q_INVOKABLE void toggle();
    // Seeks the player to the start of a synced line.
    Q_INVOKABLE void seekToLine(int row);

Q_SIGNALS:
    void isOpenChanged();
    void trackIdChanged();
    void statusChanged();
    void lyricsChanged();
    void contentChanged();
    void activeIndexChanged();

private:
    // Content, lines and active line for the stores' present state.
    void refresh();

    LyricsStore& store_;
    PlayerStore& player_;
    LyricLinesModel lines_;
    LyricsContent::Value content_ = LyricsContent::Loading;
    int activeIndex_ = -1;
    Subscription storeWatch_;
    Subscription playerWatch_;
};

} // namespace zefo
