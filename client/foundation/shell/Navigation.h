/*
 * Declares the QML singleton that reads its values from NavigationHistory and keeps no copy of the
 * location. Property reads go to the current history state, and the subscription made in the
 * constructor sends the change signals. A route, back or forward call therefore returns to QML
 * through the store, not through a value set here.
 */
#pragma once

#include "NavigationHistory.h"
#include "Routes.h"
#include "qmlsupport/QmlSingleton.h"
#include "store/Subscription.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zefo {

// The QML face of NavigationHistory: the location, its screen and route/back/forward.
//   onClicked: Navigation.route("/search")
class Navigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString path READ path NOTIFY pathChanged)
    Q_PROPERTY(QVariantMap query READ query NOTIFY queryChanged)
    Q_PROPERTY(QString address READ address NOTIFY addressChanged)
    Q_PROPERTY(zefo::RouteScreen::Value screen READ screen NOTIFY pathChanged)
    Q_PROPERTY(QString pageTitleKey READ currentPageTitleKey NOTIFY pathChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY historyChanged)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY historyChanged)
public:
    // The history is held by reference and must outlive this object.
    explicit Navigation(NavigationHistory& history, QObject* parent = nullptr);
    ~Navigation() override;

    // Returns the registered instance if there is one, otherwise makes one with its own history.
    static Navigation* create(QQmlEngine*, QJSEngine*);

    QString path() const { return history_.location().path; }
    QVariantMap query() const;
    QString address() const { return history_.location().address(); }
    // Derived from the path alone, so going from "/artist?id=1" to "/artist?id=2" keeps the screen
    // and sends no pathChanged.
    RouteScreen::Value screen() const { return screenForPath(path()); }
    QString currentPageTitleKey() const { return zefo::pageTitleKey(path()); }
    bool canGoBack() const { return history_.state().canGoBack(); }
    bool canGoForward() const { return history_.state().canGoForward(); }

    Q_INVOKABLE void route(const QString& address, bool replace = false);
    // False when there is no earlier entry, and then nothing changes.
    Q_INVOKABLE bool back() { return history_.back(); }
    Q_INVOKABLE bool forward() { return history_.forward(); }
    // Empty both for a missing name and for an empty value. Being a method, it does not make a
    // binding follow queryChanged; reading `query` does.
    Q_INVOKABLE QString queryValue(const QString& name) const {
        return history_.location().query.value(name);
    }
    Q_INVOKABLE QString pageTitleKeyFor(const QString& path) const {
        return zefo::pageTitleKey(path);
    }

Q_SIGNALS:
    void pathChanged();
    void queryChanged();
    void addressChanged();
    void historyChanged();

private:
    NavigationHistory& history_;
    // Its callback captures `this`, so the subscription belongs to this object's lifetime.
    Subscription watch_;
};

} // namespace zefo
