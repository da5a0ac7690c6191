/*
 * Wraps libsodium for random data, SHA-256, password hashing and the comparison of secrets, with
 * Qt types at the edges. initCrypto has to succeed before the other functions are used. A password
 * hash is a string that carries its own salt and cost settings, so checking one does not depend on
 * the constants below.
 */
#include "core/Crypto.h"

#include <sodium.h>

namespace {
// Argon2id with 2 passes over 19 MiB: the usual interactive-login setting.
constexpr unsigned long long kPasswordOps = 2;
constexpr size_t kPasswordMemory = 19 * 1024 * 1024;
} // namespace

bool initCrypto() {
    // sodium_init returns 1 when it has run before, which also counts as success.
    return sodium_init() >= 0;
}

QByteArray randomBytes(qsizetype count) {
    QByteArray bytes(count, Qt::Uninitialized);
    randombytes_buf(bytes.data(), static_cast<size_t>(bytes.size()));
    return bytes;
}

QString randomHex(qsizetype count) {
    return QString::fromLatin1(randomBytes(count).toHex());
}

quint32 randomBelow(quint32 upperBound) {
    // Uniform over 0 to upperBound - 1, without the bias a plain remainder would bring.
    return randombytes_uniform(upperBound);
}

QByteArray sha256(const QByteArray& data) {
    QByteArray digest(crypto_hash_sha256_BYTES, Qt::Uninitialized);
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()),
                       reinterpret_cast<const unsigned char*>(data.constData()),
                       static_cast<unsigned long long>(data.size()));
    return digest;
}

QString sha256Hex(const QByteArray& data) {
    return QString::fromLatin1(sha256(data).toHex());
}

QString hashPassword(const QString& password) {
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                              kPasswordOps, kPasswordMemory, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        // Hashing fails mostly when its memory cannot be had. The empty result can't be used to
        // log in, because verifyPassword rejects an empty hash.
        return {};
    }
    return QString::fromLatin1(hash);
}

bool verifyPassword(const QString& hash, const QString& password) {
    if (hash.isEmpty())
        return false;
    const QByteArray stored = hash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

bool equalSecrets(const QByteArray& a, const QByteArray& b) {
    // sodium_memcmp takes one length for both sides, so the sizes must match first; its running
    // time does not show where the bytes differ.
    return a.size() == b.size() &&
           sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}
