#pragma once

#include "QueueRowsModel.h"
#include "qmlsupport/QmlSingleton.h"
#include "store/Subscription.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class PlayerStore;
class WaveStatusStore;

// The QML face of the queue panel, the singleton `Queue` of Zefo.Playback: the rows, what
// they need from the player and the wave, and what a row can ask.
class QueueObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Queue)
    QML_SINGLETON
    Q_PROPERTY(zefo::QueueRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool isWave READ isWave NOTIFY isWaveChanged)
    // An extension of the wave is on its way.
    Q_PROPERTY(bool waveLoading READ waveLoading NOTIFY waveLoadingChanged)

public:
    using ExtendWave = std::function<void()>;

    QueueObject(PlayerStore& player, WaveStatusStore& waveStatus, ExtendWave extendWave,
                QObject* parent = nullptr);
    ~QueueObject() override;

    static QueueObject* create(QQmlEngine*, QJSEngine*) { return QmlSingleton<QueueObject>::get(); }

    QueueRowsModel* rows() { return &rows_; }
    bool playing() const { return playing_; }
    bool isWave() const { return isWave_; }
    bool waveLoading() const;

    // A row activated by click, Enter or Space: the current one plays or pauses, any other
    // becomes current.
    Q_INVOKABLE void activate(int row);
    // A drop: the entry of row `from` moves to the place of row `to`.
    Q_INVOKABLE void moveRow(int from, int to);
    // The list scrolled (or changed size): near its end in the wave, more tracks are asked for.
    Q_INVOKABLE void scrolled(double contentHeight, double scrollTop, double visibleHeight);

Q_SIGNALS:
    void playingChanged();
    void isWaveChanged();
    void waveLoadingChanged();

private:
    PlayerStore& player_;
    const WaveStatusStore* waveStatus_ = nullptr;
    QueueRowsModel rows_;
    ExtendWave extendWave_;
    bool playing_ = false;
    bool isWave_ = false;
    Subscription playerWatch_;
    Subscription waveWatch_;
};

} // namespace zefo
