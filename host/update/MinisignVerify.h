#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zefo::host {

// A minisign public key: algorithm "Ed", the 8-byte key id and the 32-byte Ed25519 key.
struct MinisignPublicKey {
    QByteArray keyId;
    QByteArray key;

    // The configured form: the Base64 of a whole public-key file (comment line and key
    // line). The key line alone is accepted too. nullopt when it is neither.
    static std::optional<MinisignPublicKey> parse(const QString& configured);
};

// Checks a minisign signature (the text of a .minisig file) of the file at `path` with `key`,
// as minisign -V does: the signature's key id must be the key's, the signature must hold
// over the file (legacy "Ed") or over its BLAKE2b-512 hash (prehashed "ED"), and the global
// signature must hold over the signature and the trusted comment. Returns an empty text
// when all of it holds, otherwise what failed.
QString verifyMinisignFile(const MinisignPublicKey& key, const QByteArray& signatureText,
                           const QString& path);

} // namespace zefo::host
