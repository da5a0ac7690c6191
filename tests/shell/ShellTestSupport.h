#pragma once

// The client's singletons set up as the composition root does, over a host channel that
// records the window commands (the real host window is not part of these tests), for the
// Qt Quick tests and the screenshot gallery.
#include "app/ClientFollows.h"
#include "app/QmlSingletons.h"
#include "config/BuildSettings.h"
#include "desktop/HostCommands.h"
#include "locale/CatalogReader.h"
#include "locale/LocaleObject.h"
#include "locale/LocaleStore.h"
#include "prefs/Preferences.h"
#include "shell/ShellServices.h"
#include "store/Listeners.h"
#include "ui/PerformerLink.h"
#include "update/UpdateObject.h"
#include "update/UpdateStore.h"
#include "window/WindowControls.h"

#include <QCoro/QCoroSignal>
#include <QJsonArray>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QTemporaryDir>
#include <memory>

namespace zefo {

// The window half of the host: remembers the commands and keeps a maximised flag. Its
// updater offers `offeredVersion` (none when empty) and holds each installation until the
// test ends it with finishInstall(); progress events go out through progress().
class RecordingHost : public QObject, public HostChannel {
    Q_OBJECT
    Q_PROPERTY(QStringList commands MEMBER commands_ NOTIFY commandsChanged)
    Q_PROPERTY(bool maximized MEMBER maximized_)
    Q_PROPERTY(QString offeredVersion MEMBER offeredVersion_)
    Q_PROPERTY(QString installKind MEMBER installKind_)
public:
    HostReply invoke(const QString& command, const QJsonObject&) override {
        // The updater's calls are not window commands: they are answered, not recorded.
        if (command == QLatin1String("app_version"))
            return HostReply::success(QStringLiteral("0.2.26"));
        if (command == QLatin1String("update_support"))
            return HostReply::success(
                QJsonObject{{"selfUpdate", installKind_ == "per_user"}, {"kind", installKind_}});
        if (command == QLatin1String("update_check") && !offeredVersion_.isEmpty())
            return HostReply::success(QJsonObject{{"id", 1},
                                                  {"version", offeredVersion_},
                                                  {"currentVersion", "0.2.26"},
                                                  {"body", "Faster start"}});
        if (command.startsWith(QLatin1String("update_")))
            return HostReply::success();
        commands_ << command;
        emit commandsChanged();
        if (command == QLatin1String("toggle_maximize_window"))
            maximized_ = !maximized_;
        if (command == QLatin1String("is_window_maximized"))
            return HostReply::success(maximized_);
        return HostReply::success();
    }
    QCoro::Task<HostReply> invokeAsync(QString command, QJsonObject args) override {
        if (command != QLatin1String("update_download_and_install"))
            co_return invoke(command, args);
        const auto error = co_await qCoro(this, &RecordingHost::installFinished);
        co_return error.isEmpty() ? HostReply::success() : HostReply::failure(error);
    }
    Subscription subscribe(const QString& event, EventHandler handler) override {
        return event == kUpdateProgressEvent ? progress_.add(std::move(handler)) : Subscription();
    }
    Q_INVOKABLE void clear() {
        commands_.clear();
        emit commandsChanged();
    }
    // "Started" (with `length` when not negative), "Progress" of `length` bytes, "Finished".
    Q_INVOKABLE void progress(const QString& event, double length) {
        QJsonObject payload{{"event", event}};
        if (length >= 0)
            payload.insert(event == QLatin1String("Started") ? "contentLength" : "chunkLength",
                           length);
        progress_.notify(payload);
    }
    Q_INVOKABLE void finishInstall(const QString& error) { emit installFinished(error); }

signals:
    void commandsChanged();
    void installFinished(const QString& error);

private:
    QStringList commands_;
    bool maximized_ = false;
    QString offeredVersion_;
    QString installKind_ = QStringLiteral("per_user");
    Listeners<const QJsonValue&> progress_;
};

class ShellTestSetup : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<FilePreferences> preferences_;
    std::unique_ptr<LocaleStore> locale_;
    std::unique_ptr<LocaleObject> localeView_;
    RecordingHost channel_;
    std::unique_ptr<HostCommands> host_;
    std::unique_ptr<WindowControls> windowControls_;
    std::unique_ptr<ShellServices> shell_;
    qint64 now_ = 1'800'000'000'000;
    std::unique_ptr<UpdateStore> update_;
    std::unique_ptr<UpdateObject> updateView_;
    Subscription followUpdates_;

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        if (!shell_) {
            preferences_ = std::make_unique<FilePreferences>(dir_.filePath("prefs.ini"));
            locale_ = std::make_unique<LocaleStore>(*preferences_,
                                                    readCatalogs(bundledCatalogPaths()), "en-US");
            localeView_ = std::make_unique<LocaleObject>(*locale_);
            QmlSingleton<LocaleObject>::set(localeView_.get());
            host_ = std::make_unique<HostCommands>(&channel_);
            windowControls_ = std::make_unique<WindowControls>(host_.get());
            QmlSingleton<WindowControls>::set(windowControls_.get());
            shell_ =
                std::make_unique<ShellServices>(host_.get(), *locale_, BuildSettings::current());
            registerShellSingletons(*shell_);
            update_ = std::make_unique<UpdateStore>(host_.get(), true, [this] { return now_; });
            updateView_ = std::make_unique<UpdateObject>(*update_);
            QmlSingleton<UpdateObject>::set(updateView_.get());
            followUpdates_ = followUpdateChecks(*update_, shell_->updates());
        }
        qmlRegisterSingletonInstance("Zefo.TestSupport", 1, 0, "TestHost", &channel_);
        qmlRegisterSingletonInstance("Zefo.TestSupport", 1, 0, "TestShell", this);
    }

    RecordingHost& host() { return channel_; }
    // The language the views use (null before the first engine).
    LocaleStore* locale() { return locale_.get(); }
    // The shell made for the first engine (null before): its history drives the pages.
    ShellServices* shell() { return shell_.get(); }

    // Sets what the top bar knows of the account.
    Q_INVOKABLE void setAccount(bool hasToken, const QString& role, const QString& name) {
        shell_->account().setSummary({hasToken, role, name, {}});
    }
    Q_INVOKABLE void setNowPlaying(bool playing, const QString& title, const QString& artist) {
        shell_->windowTitle().setNowPlaying({playing, title, artist});
    }
    // The test clock of the update flow: moves `ms` on.
    Q_INVOKABLE void advanceClock(double ms) { now_ += qint64(ms); }
    Q_INVOKABLE void reportCheck(const QString& status) {
        shell_->updates().checkStarted();
        if (!status.isEmpty())
            shell_->updates().checkFinished(status);
    }
    // A performer line of these names; the i-th leads to "/artist?id=a<i+1>".
    Q_INVOKABLE QList<zefo::PerformerLink> performers(const QStringList& names) const {
        QList<PerformerLink> links;
        for (qsizetype i = 0; i < names.size(); ++i)
            links.append({names[i], QStringLiteral("/artist?id=a%1").arg(i + 1)});
        return links;
    }
};

} // namespace zefo
