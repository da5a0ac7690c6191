#pragma once

#include "qmlsupport/QmlSingleton.h"
#include "store/Subscription.h"
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace zefo {

class NavigationHistory;

// The whole-window screens, in the order they are considered.
namespace ShellScreen {
Q_NAMESPACE
QML_ELEMENT
enum Value { HandOff, SignIn, Gate, Main };
Q_ENUM_NS(Value)
} // namespace ShellScreen

// Decides which whole-window screen shows. The sign-in side supplies the rule (its order:
// hand-off page, sign-in, gate, main layout) and calls reevaluate() when its state changes;
// until then every path shows the main layout. Screens and pages not built yet are drawn by
// placeholders; a subsystem registers its view's URL here when it arrives.
class ShellScreens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(zefo::ShellScreen::Value screen READ screen NOTIFY screenChanged)
public:
    using Rule = std::function<ShellScreen::Value(const QString& path)>;

    explicit ShellScreens(NavigationHistory& history, QObject* parent = nullptr);
    ~ShellScreens() override;

    static ShellScreens* create(QQmlEngine*, QJSEngine*);

    ShellScreen::Value screen() const { return screen_; }
    void setRule(Rule rule);
    void reevaluate();

    // The view drawn for a whole-window screen other than the main layout, or for a route
    // inside it; empty means "draw the placeholder".
    void registerScreen(ShellScreen::Value screen, const QUrl& view);
    void registerPage(int routeScreen, const QUrl& view);
    Q_INVOKABLE QUrl screenView(int screen) const { return screens_.value(screen); }
    Q_INVOKABLE QUrl pageView(int routeScreen) const { return pages_.value(routeScreen); }
    // The player's layer over the main layout (bar and full-screen player), registered by
    // the playback side; empty until then.
    void registerPlayerLayer(const QUrl& view);
    Q_INVOKABLE QUrl playerLayerView() const { return playerLayer_; }

Q_SIGNALS:
    void screenChanged();
    void viewsChanged();

private:
    NavigationHistory& history_;
    Rule rule_;
    ShellScreen::Value screen_ = ShellScreen::Main;
    QHash<int, QUrl> screens_;
    QHash<int, QUrl> pages_;
    QUrl playerLayer_;
    Subscription watch_;
};

} // namespace zefo
