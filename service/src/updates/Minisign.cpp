/*
 * Reads an unencrypted minisign secret key and signs data with it through libsodium. Loading
 * decodes the key line, checks its format and checksum, and cuts out the key id and the Ed25519
 * key. Signing hashes the data, signs the hash, then signs that signature together with the
 * trusted comment.
 */
#include "updates/Minisign.h"

#include "core/Crypto.h"

#include <QFile>

#include <sodium.h>

namespace {

// Layout of the decoded secret key line.
constexpr qsizetype kKdfAlgOffset = 2;
constexpr qsizetype kChecksumAlgOffset = 4;
// From here the fields are adjacent: 54 + 8 = 62, 62 + 64 = 126, and 126 + 32 = 158, the full
// length. Bytes 6 to 53 belong to key derivation, which an unencrypted key does not use.
constexpr qsizetype kKeyIdOffset = 54;
constexpr qsizetype kSecretKeyOffset = 62;
constexpr qsizetype kChecksumOffset = 126;
constexpr qsizetype kSecretKeyFileBytes = 158;

// secretKey must hold 64 bytes: libsodium gets no length for it and reads that many. The
// signature's length is fixed, so its output pointer may be null.
QByteArray detachedSignature(const QByteArray& message, const QByteArray& secretKey) {
    QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(message.constData()),
                         static_cast<unsigned long long>(message.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return signature;
}

} // namespace

std::optional<MinisignKey> loadMinisignKey(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read the update key: ") + file.errorString();
        return std::nullopt;
    }
    // The first line is a comment and the second holds the key. Trimming drops the carriage return
    // of Windows line endings; a file with fewer lines decodes to nothing and fails the length
    // check.
    const QList<QByteArray> lines = file.readAll().split('\n');
    const QByteArray decoded =
        lines.size() >= 2 ? QByteArray::fromBase64(lines.at(1).trimmed()) : QByteArray();
    if (decoded.size() != kSecretKeyFileBytes || !decoded.startsWith("Ed") ||
        decoded.mid(kChecksumAlgOffset, 2) != "B2") {
        error = QStringLiteral("the update key is not a minisign secret key");
        return std::nullopt;
    }
    if (decoded.mid(kKdfAlgOffset, 2) != QByteArray(2, '\0')) {
        error = QStringLiteral("the update key is encrypted; make it with minisign -G -W");
        return std::nullopt;
    }
    MinisignKey key{decoded.mid(kKeyIdOffset, 8), decoded.mid(kSecretKeyOffset, 64)};
    // Checksum: BLAKE2b-256 over algorithm, key id and secret key; unencrypted keys of some
    // minisign versions leave it zero.
    const QByteArray stored = decoded.mid(kChecksumOffset, 32);
    if (stored == QByteArray(32, '\0'))
        return key;
    const QByteArray checked = decoded.left(2) + key.keyId + key.secretKey;
    QByteArray checksum(32, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char*>(checksum.data()), 32,
                       reinterpret_cast<const unsigned char*>(checked.constData()),
                       static_cast<unsigned long long>(checked.size()), nullptr, 0);
    if (!equalSecrets(checksum, stored)) {
        error = QStringLiteral("the update key's checksum does not match");
        return std::nullopt;
    }
    return key;
}

QByteArray minisignSignature(const MinisignKey& key, const QByteArray& data,
                             const QString& fileName, qint64 timestamp) {
    QByteArray digest(crypto_generichash_BYTES_MAX, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char*>(digest.data()),
                       static_cast<size_t>(digest.size()),
                       reinterpret_cast<const unsigned char*>(data.constData()),
                       static_cast<unsigned long long>(data.size()), nullptr, 0);
    const QByteArray signature = detachedSignature(digest, key.secretKey);
    const QByteArray trustedComment =
        QStringLiteral("timestamp:%1\tfile:%2\thashed").arg(timestamp).arg(fileName).toUtf8();
    // Covers the 64 raw signature bytes and the comment without its "trusted comment: " label, so
    // changing the timestamp or the file name breaks verification.
    const QByteArray globalSignature = detachedSignature(signature + trustedComment, key.secretKey);
    // Four lines, so fileName must not contain a line break. The second encodes 2 + 8 + 64 = 74
    // bytes, where the key id tells a verifier which public key to use.
    return QByteArrayLiteral("untrusted comment: signature from minisign secret key\n") +
           (QByteArrayLiteral("ED") + key.keyId + signature).toBase64() + '\n' +
           QByteArrayLiteral("trusted comment: ") + trustedComment + '\n' +
           globalSignature.toBase64() + '\n';
}
