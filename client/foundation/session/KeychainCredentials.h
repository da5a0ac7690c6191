#pragma once

#include "CredentialStore.h"

namespace zefo {

// The platform's credential store through QtKeychain (the Secret Service on Linux, the
// Credential Manager on Windows). A locked or missing store can still answer reads with
// "not found", so availability is judged by writes: after the first failed write the
// secrets of this session are kept in memory only, with one warning in the log.
class KeychainCredentials final : public CredentialStore {
public:
    explicit KeychainCredentials(QString service = QStringLiteral("zefo"));

    QCoro::Task<CredentialRead> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

    bool available() const { return available_; }

private:
    void fallBackToMemory(const QString& reason);

    QString service_;
    bool available_ = true;
    MemoryCredentials memory_;
};

} // namespace zefo
