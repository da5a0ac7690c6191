#pragma once

#include "NavigationHistory.h"
#include "WindowTitle.h"
#include "qmlsupport/QmlSingleton.h"
#include "store/Subscription.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class LocaleStore;

// Keeps the window title by the title rule, recomputed on every change of path, locale,
// track or playing state. The player tells it what plays through setNowPlaying().
class WindowTitleKeeper : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(WindowTitle)
    QML_SINGLETON
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
public:
    WindowTitleKeeper(NavigationHistory& history, LocaleStore& locale, QObject* parent = nullptr);
    ~WindowTitleKeeper() override;

    static WindowTitleKeeper* create(QQmlEngine*, QJSEngine*);

    QString title() const { return title_; }
    void setNowPlaying(const NowPlaying& playing);

Q_SIGNALS:
    void titleChanged();

private:
    void recompute();
    NavigationHistory& history_;
    LocaleStore& locale_;
    NowPlaying playing_;
    QString title_ = QStringLiteral("ZEFO");
    Subscription pathWatch_;
    Subscription localeWatch_;
};

} // namespace zefo
