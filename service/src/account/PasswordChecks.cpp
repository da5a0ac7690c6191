/*
 * Hands each password check to a thread pool and posts the answer back to the owning object's
 * thread through its event queue.
 */
#include "account/PasswordChecks.h"

#include "core/Crypto.h"

#include <QThread>

#include <algorithm>

PasswordChecks::PasswordChecks(QObject* parent)
    : QObject(parent)
    , m_dummyHash(hashPassword(randomHex(16))) {
    m_workers.setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
}

PasswordChecks::~PasswordChecks() {
    // Replies of checks still running are dropped with this object.
    m_workers.clear();
    // Running checks use this object to post their answer, so it must not go away before they end.
    m_workers.waitForDone();
}

void PasswordChecks::verify(const QString& hash, const QString& password,
                            std::function<void(bool)> done) {
    const bool known = !hash.isEmpty();
    m_workers.start([this, hash = known ? hash : m_dummyHash, password, known,
                     done = std::move(done)]() mutable {
        // The check runs before `known` is looked at; swapping the operands would skip the work
        // for unknown accounts.
        const bool matches = verifyPassword(hash, password) && known;
        QMetaObject::invokeMethod(
            this, [matches, done = std::move(done)] { done(matches); }, Qt::QueuedConnection);
    });
}
