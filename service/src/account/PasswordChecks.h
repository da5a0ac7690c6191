#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>

// Argon2id checks of sign-in passwords on worker threads, so a burst of sign-ins never stalls
// the event loop (streams, sockets, every other request). An account without a password hash,
// or no account at all, is checked against a dummy hash: every answer takes as long, and the
// time does not tell which e-mails exist.
class PasswordChecks : public QObject {
public:
    explicit PasswordChecks(QObject* parent);
    ~PasswordChecks() override;

    // Calls `done(matches)` on this object's thread once the check has run. `hash` may be
    // empty (no such account, or one without a password): that never matches.
    void verify(const QString& hash, const QString& password, std::function<void(bool)> done);

private:
    QThreadPool m_workers;
    QString m_dummyHash;
};
