/*
 * Holds the current window title and rebuilds it through windowTitle() whenever one of its inputs
 * changes. History and locale changes arrive by subscription, playback changes by setNowPlaying(),
 * and all of them end in recompute().
 */
#include "WindowTitleKeeper.h"

#include "locale/LocaleStore.h"

#include <QQmlEngine>

namespace zefo {

WindowTitleKeeper::WindowTitleKeeper(NavigationHistory& history, LocaleStore& locale,
                                     QObject* parent)
    : QObject(parent)
    , history_(history)
    , locale_(locale) {
    pathWatch_ = history_.store().subscribe(
        [this](const NavigationState&, const NavigationState&) { recompute(); });
    localeWatch_ =
        locale_.locale().subscribe([this](const LocaleState&, const LocaleState&) { recompute(); });
    // The subscriptions report only later changes, so the title for the initial path has to be
    // computed here.
    recompute();
}

WindowTitleKeeper::~WindowTitleKeeper() = default;

WindowTitleKeeper* WindowTitleKeeper::create(QQmlEngine*, QJSEngine*) {
    if (auto* instance = QmlSingleton<WindowTitleKeeper>::get())
        return instance;
    // A keeper needs a history and a locale store, and neither is at hand here, so no substitute
    // is built.
    return nullptr;
}

void WindowTitleKeeper::setNowPlaying(const NowPlaying& playing) {
    if (playing_ == playing)
        return;
    playing_ = playing;
    recompute();
}

void WindowTitleKeeper::recompute() {
    const QString next = windowTitle(history_.location().path, playing_,
                                     [this](const QString& key) { return locale_.t(key); });
    // Different inputs can give the same title: a new artist while nothing plays changes playing_
    // but sends no signal.
    if (next == title_)
        return;
    title_ = next;
    emit titleChanged();
}

} // namespace zefo
