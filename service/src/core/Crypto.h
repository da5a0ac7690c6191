#pragma once

#include <QByteArray>
#include <QString>

// libsodium-backed primitives. initCrypto() must succeed before any other call.
bool initCrypto();

QByteArray randomBytes(qsizetype count);
// `count` random bytes as lowercase hex (2 × count digits).
QString randomHex(qsizetype count);
// Uniform random number in [0, upperBound).
quint32 randomBelow(quint32 upperBound);

QByteArray sha256(const QByteArray& data);
QString sha256Hex(const QByteArray& data);

// Argon2id password hashing (libsodium's crypto_pwhash_str).
QString hashPassword(const QString& password);
bool verifyPassword(const QString& hash, const QString& password);

// Constant-time comparison of two byte strings.
bool equalSecrets(const QByteArray& a, const QByteArray& b);
