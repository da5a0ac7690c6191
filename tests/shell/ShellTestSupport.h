#pragma once

// The client's singletons set up as the composition root does, over a host channel that
// records the window commands (the real host window is not part of these tests), for the
// Qt Quick tests and the screenshot gallery.
#include "app/QmlSingletons.h"
#include "config/BuildSettings.h"
#include "desktop/HostCommands.h"
#include "locale/CatalogReader.h"
#include "locale/LocaleObject.h"
#include "locale/LocaleStore.h"
#include "prefs/Preferences.h"
#include "shell/ShellServices.h"
#include "ui/PerformerLink.h"
#include "window/WindowControls.h"

#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QTemporaryDir>
#include <memory>

namespace zefo {

// The window half of the host: remembers the commands and keeps a maximised flag.
class RecordingHost : public QObject, public HostChannel {
    Q_OBJECT
    Q_PROPERTY(QStringList commands MEMBER commands_ NOTIFY commandsChanged)
    Q_PROPERTY(bool maximized MEMBER maximized_)
public:
    HostReply invoke(const QString& command, const QJsonObject&) override {
        commands_ << command;
        emit commandsChanged();
        if (command == QLatin1String("toggle_maximize_window"))
            maximized_ = !maximized_;
        if (command == QLatin1String("is_window_maximized"))
            return HostReply::success(maximized_);
        return HostReply::success();
    }
    Subscription subscribe(const QString&, EventHandler) override { return {}; }
    Q_INVOKABLE void clear() {
        commands_.clear();
        emit commandsChanged();
    }

signals:
    void commandsChanged();

private:
    QStringList commands_;
    bool maximized_ = false;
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
        }
        qmlRegisterSingletonInstance("Zefo.TestSupport", 1, 0, "TestHost", &channel_);
        qmlRegisterSingletonInstance("Zefo.TestSupport", 1, 0, "TestShell", this);
    }

    // The shell made for the first engine (null before): its history drives the pages.
    ShellServices* shell() { return shell_.get(); }

    // Sets what the top bar knows of the account.
    Q_INVOKABLE void setAccount(bool hasToken, const QString& role, const QString& name) {
        shell_->account().setSummary({hasToken, role, name, {}});
    }
    Q_INVOKABLE void setNowPlaying(bool playing, const QString& title, const QString& artist) {
        shell_->windowTitle().setNowPlaying({playing, title, artist});
    }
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
