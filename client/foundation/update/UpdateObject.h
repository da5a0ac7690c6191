/*
 * Exposes the update flow to QML as a singleton whose properties are read-only and whose actions
 * are three invokable methods. Getters turn the store's optional values into plain ones that QML
 * can bind to. Change signals arise from three subscriptions: state changes, finished checks and
 * the host's answer about support. A property derived from several inputs needs a notify signal
 * that fires for each of them, as settingsChanged does.
 */
#pragma once

#include "UpdateStore.h"
#include "qmlsupport/QmlSingleton.h"
#include "store/Subscription.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zefo {

// QML view of UpdateStore: the banner, the project menu and the settings' update lines bind
// to it. `progress` is -1 while the size of the download is unknown (the bar is then
// indeterminate). `settingsKey` is the locale key of the settings' status line, whose
// {version} is `settingsVersion` and {percent} is `percentText`.
class UpdateObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(UpdateFlow)
    QML_SINGLETON
    Q_PROPERTY(zefo::UpdateStatus::Value status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString currentVersion READ currentVersion NOTIFY currentVersionChanged)
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    Q_PROPERTY(QString notes READ notes NOTIFY notesChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(int percent READ percent NOTIFY progressChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY progressChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool bannerVisible READ bannerVisible NOTIFY bannerVisibleChanged)
    Q_PROPERTY(zefo::UpdateSupport::Value support READ support NOTIFY supportChanged)
    Q_PROPERTY(QString settingsKey READ settingsKey NOTIFY settingsChanged)
    Q_PROPERTY(QString settingsVersion READ settingsVersion NOTIFY settingsChanged)
public:
    // The store is kept by reference, so it must outlive this object.
    explicit UpdateObject(UpdateStore& store, QObject* parent = nullptr);

    // QML calls this to obtain the singleton, because the constructor needs a store and the engine
    // cannot supply one.
    static UpdateObject* create(QQmlEngine*, QJSEngine*) {
        return QmlSingleton<UpdateObject>::get();
    }

    UpdateStatus::Value status() const { return store_.state().status; }
    // Absent and empty text look the same to QML here.
    QString currentVersion() const { return store_.state().currentVersion.value_or(QString()); }
    QString version() const { return store_.state().version.value_or(QString()); }
    QString notes() const { return store_.state().notes.value_or(QString()); }
    // -1 lies outside the 0–1 range, so an unknown value stays distinct from the 0.0 that starts a
    // download. It is also what QML reads before the first download.
    double progress() const { return store_.state().progress.value_or(-1.0); }
    int percent() const;
    QString percentText() const;
    QString error() const { return store_.state().error.value_or(QString()); }
    // Returns the cached flag, so the value matches the last bannerVisibleChanged even if the 3
    // hours have run out since.
    bool bannerVisible() const { return bannerVisible_; }
    UpdateSupport::Value support() const { return store_.support(); }
    QString settingsKey() const;
    QString settingsVersion() const;

    Q_INVOKABLE void check();
    Q_INVOKABLE void install();
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void statusChanged();
    void currentVersionChanged();
    void versionChanged();
    void notesChanged();
    void progressChanged();
    void errorChanged();
    void bannerVisibleChanged();
    void supportChanged();
    void settingsChanged();

private:
    void refreshBanner();

    UpdateStore& store_;
    bool bannerVisible_ = false;
    Subscription watch_;
    Subscription watchChecks_;
    Subscription watchSupport_;
};

} // namespace zefo
