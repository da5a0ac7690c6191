/*
 * Picks the whole-window screen by running a replaceable rule over the current path, and keeps the
 * view URLs that other parts register. The rule runs again when the history's state changes, when
 * a new rule is set and when reevaluate() is called from outside. Bindings hear of it only if the
 * resulting screen differs.
 */
#include "ShellScreens.h"

#include "NavigationHistory.h"

#include <QQmlEngine>

namespace zefo {

ShellScreens::ShellScreens(NavigationHistory& history, QObject* parent)
    : QObject(parent)
    , history_(history)
    , rule_([](const QString&) { return ShellScreen::Main; }) {
    // The subscription has to be kept in watch_: dropping it would remove the listener at once.
    watch_ = history_.store().subscribe(
        [this](const NavigationState&, const NavigationState&) { reevaluate(); });
    reevaluate();
}

ShellScreens::~ShellScreens() = default;

ShellScreens* ShellScreens::create(QQmlEngine* engine, QJSEngine*) {
    if (auto* instance = QmlSingleton<ShellScreens>::get())
        return instance;
    auto* history = new NavigationHistory();
    auto* choice = new ShellScreens(*history, engine);
    // destroyed is emitted from the QObject base destructor, when watch_ is already gone, so the
    // history outlives the member that listens to it.
    QObject::connect(choice, &QObject::destroyed, [history] { delete history; });
    return choice;
}

void ShellScreens::setRule(Rule rule) {
    // Calling an empty std::function throws, so an empty rule is replaced by the one that answers
    // Main.
    rule_ = rule ? std::move(rule) : [](const QString&) { return ShellScreen::Main; };
    reevaluate();
}

void ShellScreens::reevaluate() {
    const ShellScreen::Value next = rule_(history_.location().path);
    if (next == screen_)
        return;
    screen_ = next;
    emit screenChanged();
}

void ShellScreens::registerScreen(ShellScreen::Value screen, const QUrl& view) {
    screens_.insert(screen, view);
    emit viewsChanged();
}

void ShellScreens::registerPage(int routeScreen, const QUrl& view) {
    pages_.insert(routeScreen, view);
    emit viewsChanged();
}

void ShellScreens::registerPlayerLayer(const QUrl& view) {
    playerLayer_ = view;
    emit viewsChanged();
}

} // namespace zefo
