/*
 * Turns changes of the history's store into the signals QML bindings wait for. The constructor
 * subscribes and compares the new state with the previous one, so a signal goes out only for a
 * part that differs. Calls from QML pass straight to the history.
 */
#include "Navigation.h"

#include <QQmlEngine>

namespace zefo {

Navigation::Navigation(NavigationHistory& history, QObject* parent)
    : QObject(parent)
    , history_(history) {
    watch_ =
        history_.store().subscribe([this](const NavigationState& now, const NavigationState& prev) {
            const Location& a = now.location();
            const Location& b = prev.location();
            if (a.path != b.path)
                emit pathChanged();
            if (a.query != b.query)
                emit queryChanged();
            if (a != b)
                emit addressChanged();
            // Checked apart from the location: pushing the address already shown changes no path
            // or query, yet it can make going back possible.
            if (now.canGoBack() != prev.canGoBack() || now.canGoForward() != prev.canGoForward())
                emit historyChanged();
        });
}

Navigation::~Navigation() = default;

Navigation* Navigation::create(QQmlEngine* engine, QJSEngine*) {
    if (auto* instance = QmlSingleton<Navigation>::get())
        return instance;
    // A view loaded on its own gets a history of its own, starting at /overview.
    auto* history = new NavigationHistory();
    auto* navigation = new Navigation(*history, engine);
    // `destroyed` comes from the QObject destructor, after watch_ is gone, so the history outlives
    // the subscription to its store.
    QObject::connect(navigation, &QObject::destroyed, [history] { delete history; });
    return navigation;
}

QVariantMap Navigation::query() const {
    QVariantMap map;
    const auto& query = history_.location().query;
    for (auto it = query.cbegin(); it != query.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

void Navigation::route(const QString& address, bool replace) {
    history_.route(address, replace);
}

} // namespace zefo
