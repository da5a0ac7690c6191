#pragma once

#include "qmlsupport/QmlSingleton.h"
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace zefo {

// What the project menu marks of the last ended check.
namespace UpdateMark {
Q_NAMESPACE
QML_ELEMENT
enum Value { Unmarked, UpToDate, Error };
Q_ENUM_NS(Value)
} // namespace UpdateMark

// When update checks run and what the project menu shows of them. The update flow installs
// the check itself (setChecker) and reports its start and end; this object owns the
// schedule: one check at start, one every 30 minutes, and one when the window gains focus
// if the last check started more than 10 minutes ago. An ended check with the status
// "up_to_date" or "error" is marked for 4 s.
class UpdateChecks : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Updates)
    QML_SINGLETON
    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)
    Q_PROPERTY(zefo::UpdateMark::Value mark READ mark NOTIFY markChanged)
    // Where the program cannot replace itself (installed by the system's package manager, run
    // from a build tree): the locale key of the note shown instead of the check; empty
    // otherwise.
    Q_PROPERTY(QString unavailableNote READ unavailableNote NOTIFY unavailableNoteChanged)
public:
    using Clock = std::function<qint64()>; // milliseconds, monotonic
    static constexpr std::chrono::milliseconds period{1'800'000};
    static constexpr std::chrono::milliseconds focusAfter{600'000};
    static constexpr std::chrono::milliseconds markFor{4'000};

    explicit UpdateChecks(bool available, Clock clock = {}, QObject* parent = nullptr);

    static UpdateChecks* create(QQmlEngine*, QJSEngine*);

    bool available() const { return available_; }
    bool checking() const { return checking_; }
    UpdateMark::Value mark() const { return mark_; }
    QString unavailableNote() const { return unavailableNote_; }
    void setUnavailableNote(const QString& key);

    void setChecker(std::function<void()> checker) { checker_ = std::move(checker); }
    // The first check and the 30-minute timer.
    void start();
    Q_INVOKABLE void checkNow();
    Q_INVOKABLE void windowFocused();

    // Reports of the update flow, for every check (also automatic ones); `status` is the
    // flow's word for the outcome ("up_to_date", "available", "error", …).
    void checkStarted();
    void checkFinished(const QString& status);

Q_SIGNALS:
    void checkingChanged();
    void markChanged();
    void unavailableNoteChanged();

private:
    void setMark(UpdateMark::Value mark);
    bool available_;
    Clock clock_;
    std::function<void()> checker_;
    QTimer periodic_;
    QTimer markTimer_;
    qint64 lastStart_ = -1;
    bool checking_ = false;
    UpdateMark::Value mark_ = UpdateMark::Unmarked;
    QString unavailableNote_;
};

} // namespace zefo
