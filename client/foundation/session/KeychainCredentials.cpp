/*
 * Runs each keychain operation as a QtKeychain job that the coroutine owns and awaits, and turns
 * the job's error code into a status or a bool. A failed write clears available_, and nothing sets
 * it again, so from then on reads and writes go to memory_. Removal still asks both places.
 */
#include "KeychainCredentials.h"

#include "SessionLog.h"

#include <QCoro/QCoroSignal>
#include <memory>
#include <qt6keychain/keychain.h>

namespace zefo {

namespace {

// The coroutine resumes from the job's own finished signal, so the job is still on the call stack
// when its owner lets go; deleteLater postpones destruction until that emission has returned.
struct JobDeleter {
    void operator()(QKeychain::Job* job) const { job->deleteLater(); }
};

template <class JobType> using JobPtr = std::unique_ptr<JobType, JobDeleter>;

template <class JobType> JobPtr<JobType> makeJob(const QString& service, const QString& key) {
    JobPtr<JobType> job(new JobType(service));
    // With auto-delete on, the job would free itself after finishing, while the caller still reads
    // its error and the JobPtr still owns it.
    job->setAutoDelete(false);
    job->setKey(key);
    return job;
}

// A failed job does not throw here: the outcome stays in the job, which the caller must keep alive
// and query afterwards.
QCoro::Task<> run(QKeychain::Job* job) {
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

} // namespace

KeychainCredentials::KeychainCredentials(QString service)
    : service_(std::move(service)) {}

QCoro::Task<CredentialRead> KeychainCredentials::read(QString key) {
    if (!available_)
        co_return co_await memory_.read(key);
    auto job = makeJob<QKeychain::ReadPasswordJob>(service_, key);
    co_await run(job.get());
    if (!available_) // storage failed while we waited; the memory copy is current
        co_return co_await memory_.read(key);
    switch (job->error()) {
    case QKeychain::NoError:
        co_return CredentialRead{CredentialRead::Status::Found, job->textData()};
    case QKeychain::EntryNotFound:
        co_return CredentialRead{CredentialRead::Status::Missing, {}};
    default:
        qCWarning(lcSession).noquote()
            << "could not read" << key << "from the credential store:" << job->errorString();
        co_return CredentialRead{CredentialRead::Status::Failed, {}};
    }
}

QCoro::Task<bool> KeychainCredentials::write(QString key, QString value) {
    if (available_) {
        auto job = makeJob<QKeychain::WritePasswordJob>(service_, key);
        job->setTextData(value);
        co_await run(job.get());
        if (job->error() == QKeychain::NoError)
            co_return true;
        // Two overlapping writes may both fail and both get here; the early return inside keeps
        // the warning to one.
        fallBackToMemory(job->errorString());
    }
    co_await memory_.write(key, value);
    co_return false;
}

QCoro::Task<bool> KeychainCredentials::remove(QString key) {
    // Removed from both places: a value written before the store failed must not come back
    // at the next start.
    co_await memory_.remove(key);
    auto job = makeJob<QKeychain::DeletePasswordJob>(service_, key);
    co_await run(job.get());
    // An entry that was not there counts as removed, so removing twice succeeds.
    co_return job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
}

void KeychainCredentials::fallBackToMemory(const QString& reason) {
    if (!available_)
        return;
    available_ = false;
    // The reason comes from the storage layer and never holds the secret.
    qCWarning(lcSession).noquote()
        << "the protected credential store is unavailable (" + reason +
               "); sign-in credentials are kept in memory for this session only";
}

} // namespace zefo
