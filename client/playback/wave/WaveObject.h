#pragma once

#include "WavePageRules.h"
#include "lists/TrackListModel.h"
#include "qmlsupport/QmlSingleton.h"
#include "store/Subscription.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class CatalogueStore;
class PlayerStore;
class WaveRadio;
class WaveSettingsStore;
class WaveStatusStore;

// The QML face of the wave, the singleton `Wave` of Zefo.Playback: what the wave page shows
// (the button's state, the list and its empty states, the settings chip) and what it can ask.
// A press on a row of the list that is not the current track jumps to it in the wave, or
// starts the wave from it in the feed.
class WaveObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Wave)
    QML_SINGLETON
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The start pressed on the page is still running.
    Q_PROPERTY(bool starting READ starting NOTIFY startingChanged)
    Q_PROPERTY(bool isWave READ isWave NOTIFY viewChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY viewChanged) // the wave plays
    Q_PROPERTY(bool upNext READ upNext NOTIFY viewChanged)
    // The rows of the list.
    Q_PROPERTY(zefo::TrackListModel* tracks READ tracks CONSTANT)
    Q_PROPERTY(bool discoverLoading READ discoverLoading NOTIFY viewChanged)
    Q_PROPERTY(bool discoverFailed READ discoverFailed NOTIFY viewChanged)
    Q_PROPERTY(QString language READ language NOTIFY settingsChanged)
    Q_PROPERTY(QString mood READ mood NOTIFY settingsChanged)
    Q_PROPERTY(QStringList chipLabelKeys READ chipLabelKeys NOTIFY settingsChanged)
    Q_PROPERTY(QStringList languages READ languages CONSTANT)
    Q_PROPERTY(QStringList moods READ moods CONSTANT)

public:
    WaveObject(WaveRadio& radio, WaveStatusStore& status, PlayerStore& player,
               CatalogueStore& catalogue, WaveSettingsStore& settings, QObject* parent = nullptr);
    ~WaveObject() override;

    static WaveObject* create(QQmlEngine*, QJSEngine*) { return QmlSingleton<WaveObject>::get(); }

    bool loading() const;
    bool starting() const { return starting_; }
    bool isWave() const;
    bool playing() const;
    bool upNext() const { return list_.upNext; }
    TrackListModel* tracks() { return &tracks_; }
    bool discoverLoading() const;
    bool discoverFailed() const;
    QString language() const;
    QString mood() const;
    QStringList chipLabelKeys() const;
    static QStringList languages();
    static QStringList moods();

    // The page opened: the feed is loaded unless it already is.
    Q_INVOKABLE void openPage();
    // The big button: play/pause in the wave, else a wave from the feed (once at a time).
    Q_INVOKABLE void press();
    Q_INVOKABLE void dislikeCurrent();
    Q_INVOKABLE void setLanguage(const QString& language);
    Q_INVOKABLE void setMood(const QString& mood);
    Q_INVOKABLE QString chipLabel(const QStringList& texts) { return joinWaveChipLabel(texts); }
    // How far arc `arc` (0 = outermost) is raised at `timeMs`, 0 … 1 of its rise.
    Q_INVOKABLE double arcPulse(double timeMs, int arc) const;

Q_SIGNALS:
    void loadingChanged();
    void startingChanged();
    void viewChanged();
    void settingsChanged();

private:
    void refresh();
    // The list's start rule: a jump in the wave, or the wave from the feed (once at a time).
    void startRow(int row);
    QCoro::Task<> startFromPage(QList<Track> list, int start);

    WaveRadio& radio_;
    WaveStatusStore& status_;
    PlayerStore& player_;
    CatalogueStore& catalogue_;
    WaveSettingsStore& settings_;
    WavePageList list_;
    TrackListModel tracks_;
    std::optional<QString> currentId_;
    bool playing_ = false;
    bool isWave_ = false;
    bool starting_ = false;
    Subscription statusWatch_;
    Subscription playerWatch_;
    Subscription catalogueWatch_;
    Subscription settingsWatch_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace zefo
