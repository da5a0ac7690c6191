/*
 * Schedules update checks and turns the update flow's reports into the state that the menu shows.
 * The start, the periodic timer and a stale window focus all lead to checkNow(), which calls the
 * installed checker; the flow answers through checkStarted() and checkFinished(). Both checkNow()
 * and checkStarted() stamp lastStart_, from which the focus rule measures.
 */
#include "UpdateChecks.h"

#include <QElapsedTimer>
#include <QQmlEngine>

namespace zefo {

namespace {

// Counts from its own first call, so readings start near 0 and never collide with the -1 that
// means "no check yet".
qint64 monotonicNow() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}
} // namespace

UpdateChecks::UpdateChecks(bool available, Clock clock, QObject* parent)
    : QObject(parent)
    , available_(available)
    , clock_(clock ? std::move(clock) : Clock(monotonicNow)) {
    periodic_.setInterval(period);
    connect(&periodic_, &QTimer::timeout, this, &UpdateChecks::checkNow);
    markTimer_.setSingleShot(true);
    markTimer_.setInterval(markFor);
    connect(&markTimer_, &QTimer::timeout, this, [this] { setMark(UpdateMark::Unmarked); });
}

UpdateChecks* UpdateChecks::create(QQmlEngine* engine, QJSEngine*) {
    if (auto* instance = QmlSingleton<UpdateChecks>::get())
        return instance;
    return new UpdateChecks(false, {}, engine);
}

void UpdateChecks::start() {
    checkNow();
    periodic_.start();
}

void UpdateChecks::checkNow() {
    // Stamped even when no checker is installed, so a focus soon afterwards does not ask again.
    lastStart_ = clock_();
    if (checker_)
        checker_();
}

void UpdateChecks::windowFocused() {
    // With a check started at 0 ms, focus at 600000 does nothing and focus at 600001 starts
    // another.
    if (lastStart_ < 0 || clock_() - lastStart_ > focusAfter.count())
        checkNow();
}

void UpdateChecks::checkStarted() {
    lastStart_ = clock_();
    if (!checking_) {
        checking_ = true;
        emit checkingChanged();
    }
}

void UpdateChecks::checkFinished(const QString& status) {
    if (checking_) {
        checking_ = false;
        emit checkingChanged();
    }
    // Other outcomes, such as "available", leave the mark and its timer untouched.
    if (status == QLatin1String("up_to_date") || status == QLatin1String("error")) {
        setMark(status == QLatin1String("error") ? UpdateMark::Error : UpdateMark::UpToDate);
        // Restarts a running timer, so a repeated result keeps its mark for a full 4 s from the
        // latest report.
        markTimer_.start();
    }
}

void UpdateChecks::setUnavailableNote(const QString& key) {
    if (unavailableNote_ == key)
        return;
    unavailableNote_ = key;
    emit unavailableNoteChanged();
}

void UpdateChecks::setMark(UpdateMark::Value mark) {
    if (mark_ == mark)
        return;
    mark_ = mark;
    emit markChanged();
}

} // namespace zefo
