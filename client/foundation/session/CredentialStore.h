#pragma once

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

namespace zefo {

struct CredentialRead {
    enum class Status { Found, Missing, Failed };
    Status status = Status::Missing;
    QString value; // when Found
};

// Protected storage for secrets (the bearer token, the hand-off verifier): the platform's
// credential store in the program, a plain map in tests that are not about storage.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual QCoro::Task<CredentialRead> read(QString key) = 0;
    // Both answer whether the storage took the change; callers may ignore a failure.
    virtual QCoro::Task<bool> write(QString key, QString value) = 0;
    virtual QCoro::Task<bool> remove(QString key) = 0;
};

// Secrets kept for the life of the process only.
class MemoryCredentials final : public CredentialStore {
public:
    QCoro::Task<CredentialRead> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

    bool contains(const QString& key) const { return values_.contains(key); }
    QString value(const QString& key) const { return values_.value(key); }

private:
    QMap<QString, QString> values_;
};

inline const QString kTokenCredential = QStringLiteral("zefo.token");
inline const QString kVerifierCredential = QStringLiteral("zefo.app_login.verifier");

} // namespace zefo
