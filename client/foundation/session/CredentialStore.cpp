/*
 * Keeps credentials in a map; its coroutines finish without suspending and never report a failure.
 */
#include "CredentialStore.h"

namespace zefo {

QCoro::Task<CredentialRead> MemoryCredentials::read(QString key) {
    const auto it = values_.constFind(key);
    // Tested by presence, so a stored empty value is Found, not Missing.
    if (it == values_.cend())
        co_return CredentialRead{CredentialRead::Status::Missing, {}};
    co_return CredentialRead{CredentialRead::Status::Found, *it};
}

QCoro::Task<bool> MemoryCredentials::write(QString key, QString value) {
    values_.insert(key, value);
    co_return true;
}

QCoro::Task<bool> MemoryCredentials::remove(QString key) {
    // Removing an absent key also counts as success.
    values_.remove(key);
    co_return true;
}

} // namespace zefo
