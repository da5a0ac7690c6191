#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// An unencrypted minisign secret key (as made by `minisign -G -W`).
struct MinisignKey {
    QByteArray keyId;     // 8 bytes
    QByteArray secretKey; // 64 bytes, Ed25519
};

// Reads a minisign secret key file; nullopt with `error` set when it is unreadable, encrypted
// or damaged.
std::optional<MinisignKey> loadMinisignKey(const QString& path, QString& error);

// The text of a .sig file for `data`, in minisign's prehashed form ("ED": Ed25519 over the
// BLAKE2b-512 of the data) with the trusted comment "timestamp:<t>\tfile:<name>\thashed" and its
// global signature.
QByteArray minisignSignature(const MinisignKey& key, const QByteArray& data,
                             const QString& fileName, qint64 timestamp);
